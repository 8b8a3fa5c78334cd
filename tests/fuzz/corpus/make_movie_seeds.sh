#!/bin/sh
# Writes the seeds of movie_decoder_fuzz with the build's tavmovie: tiny movies of the
# containers and codecs games use, whole and cut short.
#   tests/fuzz/corpus/make_movie_seeds.sh build/tavmovie
set -eu
tavmovie=$1
out=$(dirname "$0")/movie_decoder_fuzz
"$tavmovie" "$out/raw.avi" 8 6 ff0000:100 00ff00:100 --fps 20 --no-sound
"$tavmovie" "$out/mpeg4.mkv" 8 6 ff0000:300 --fps 10 --codec mpeg4 --no-sound
"$tavmovie" "$out/mpeg1.mpg" 16 16 ff0000:200:440 --fps 25 --codec mpeg1video
"$tavmovie" "$out/mjpeg.avi" 8 6 ff0000:200 --fps 5 --codec mjpeg --no-sound
"$tavmovie" "$out/cut.avi" 8 6 ff0000:200:440 --fps 10 --cut 1500
