#!/bin/sh
# Leaves a mark in the game folder, named after its argument.
touch "ran-$1"
