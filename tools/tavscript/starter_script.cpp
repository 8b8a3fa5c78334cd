// The script of the starter game. Every command is explained where it is first used.
#include "starter_game.h"

namespace tavorin {

const char kStarterScript[] =
    "\xEF\xBB\xBF"
    R"(; My first Tavorin game: the starter that `tavscript new` wrote.
; This file is UTF-8 with the byte-order mark, so any editor can change it; Tavorin
; reads it as it reads a Shift-JIS script. A line that begins with a letter is a
; command, a line that begins with `;` is a comment, `*name` is a label, and every other
; line is text shown in the text window. Check the script after an edit with
;   tavcheck .
; and play it with
;   tavorin .

; The define block runs once at start-up and sets the game up; `game` ends it and the
; game begins at *start.
*define
caption "はじめてのゲーム"
; Transitions are numbered: effect 2 is a cross-fade (kind 10) of 800 ms, effect 3 a
; wipe from the left (kind 2) of 600 ms. Effect 1 is always "at once".
effect 2,10,800
effect 3,2,600
; A right click opens this menu in the game screen. "save" and "load" show the list of
; save slots (save1.dat … in the game folder), "lookback" the text already read, "end"
; asks before it closes the game. Without rmenu a right click hides the text window.
rmenu "セーブ",save,"ロード",load,"ログを見る",lookback,"終了",end
game

*start
; The text window: where it stands (40,330), 26 characters of 5 lines, characters of
; 20 × 20 pixels with 2 pixels between them and 6 between lines, 30 ms a character,
; bold, shadowed, on a window tinted dark blue from 24,320 to 615,460.
setwindow 40,330,26,5,20,20,2,6,30,1,1,#102040,24,320,615,460
; The title: a picture, the music (looped until it is stopped), the name as a text
; sprite, and everything shown with the cross-fade.
bg "title.bmp",2
bgm "bgm\theme.wav"
lsp 1,":s/32,32,2;#ffffff#ffd040はじめてのゲーム",180,120
print 2
; `\` at the end of a text line waits for a click and clears the window; `@` waits for
; a click and goes on in the same window.
クリックで始まります。\

csp 1
bg "bg\room.bmp",2
*room
部屋の中です。窓の外は晴れています。@
; dwave plays a sound once on a channel of its own (1 here), beside the music.
dwave 1,"se\chime.wav"
時計が鳴りました。どうしますか？
; A choice: each text jumps to its label.
select "外へ出る",*street,
       "部屋に残る",*stay

*street
bg "bg\street.bmp",3
外に出ました。風が気持ちいい。\
goto *ending

*stay
部屋に残って、本を読むことにしました。\

*ending
; bgmstop stops the music; end closes the game.
bgmstop
おしまい。また遊んでください。\
end
)";

}  // namespace tavorin
