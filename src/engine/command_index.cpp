// The built-in command names in the fixed order in which the dispatcher compares them.
#include "engine/command_index.h"

namespace tavorin {

// `time` and `drawclear` occur twice; only their first occurrence is ever reached.
const char* const kCommandIndex[kCommandCount] = {
    "getparam", "automode_time", "automode_time2", "gettag", "seteffectspeed", "geteffectspeed",
    "transbtn", "mp3fadeout", "bgmfadeout", "mp3fadein", "bgmfadein", "cdfadeout", "getversion",
    "grptest", "bw2a", "bw2a2", "bw2a3", "bmpcut", "definereset", "mousecursor", "caption", "end",
    "winexec", "filecreate", "fileremove", "date", "time", "savetime", "time", "rubyoff", "rubyon",
    "split", "movl", "kidokumode", "setcolor", "bgmdownmode", "mov", "mov5", "exec_dll", "mov6",
    "mov7", "mov8", "mov9", "mov10", "mov4", "mov3", "rnd", "sin", "cos", "tan", "rnd2",
    "addtavdir", "font2bmp", "getreg", "getini", "itoa2", "itoa", "atoi", "add", "sub", "inc",
    "dec", "shell", "mul", "div", "mod", "tablegoto", "jumpf", "jumpb", "goto", "skip", "gosub",
    "for", "next", "break", "texec", "noreturn", "return", "len", "chainbmp", "mid", "cmp", "notif",
    "if", "testfunc", "mesbox", "yesnobox", "okcancelbox", "windoweffect", "convgif", "readfile",
    "getcdvol", "setcdvol", "setcdrestorevol", "resetcdrestorevol", "restorecdvol",
    // The define-only block: recognised in the define run only.
    "noloaderror", "rgosub", "textgosub", "pretextgosub", "loadgosub", "savenumber", "spfont",
    "resetmenu", "insertmenu", "mode_ext", "automode", "mode_wave_demo", "dim", "usewheel",
    "useescspc", "jpegmode", "nodv", "ctrlalt", "errorsave", "delbgmvol", "maxkaisoupage",
    "deletemenu", "tav", "zenkakko", "shadedistance", "windowchip", "createdebugwindow", "tv2",
    "tv3", "lookbacksp", "chkdbg", "linepage", "linepage2", "setlayer", "defsub", "defvoicevol",
    "defsevol", "defmp3vol", "defbgmvol", "savedir", "tavdir", "windowback", "kidokuskip", "dsound",
    "noteraseman", "mode_velisu", "mode_quor", "btnnowindowerase", "defaultspeed", "settextspeed",
    "intlimit", "lookbackbutton", "lookbackcolor", "savename", "clickstr", "filelog", "labellog",
    "soundpressplgin", "versionstr", "effectblank", "bgalia", "spi", "arc", "effect", "transmode",
    "stralias", "killmenu", "numalias", "defaultfont", "createdummy", "selectcolor",
    "menuselectcolor", "lookbackvoice", "clickvoice", "selectvoice", "menuselectvoice", "globalon",
    "effectcut", "humanz", "underline", "humanpos", "game", "rlookback", "roff", "rmenu",
    "menusetwindow", "linkcolor",
    // After the define-only block.
    "getvoicevol", "getsevol", "chvol", "voicevol", "sevol", "mp3vol", "bgmvol", "getmp3vol",
    "getbgmvol", "textfield", "inputstr", "input", "inputnum", "locate", "puttext", "autoclick",
    "br", "lr_trap", "lr_trap2", "lookbackon", "lookbackoff", "trap2", "timertrap", "trap",
    "setcursor", "abssetcursor", "quake", "yugami", "flushout", "quakex", "quakey", "rmode",
    "savegame", "getscreenshot", "savescreenshot", "savescreenshot2", "deletescreenshot",
    "loadgame", "savefileexist", "fileexist", "labelexist", "systemcall", "tateyoko", "saveon",
    "saveoff", "select", "cselgoto", "ispage", "isfull", "maskbtn", "btncancel", "csel",
    "getcselnum", "reset", "selgosub", "selnum", "textoff", "skipoff", "isskip", "texton",
    "textcommit", "textclear", "textmode", "menu_full", "menu_click_page", "menu_automode",
    "menu_dwavvol", "menu_click_def", "menu_cd_on", "menu_end", "menu_cd_off", "menu_window",
    "erasetextwindow", "monocro", "nega", "panoramatest", "bg", "ld", "getmouseover", "btndef",
    "ofscpy", "ofscopy", "drawclear", "drawfill", "drawbg", "drawbg2", "bgcopy", "bgcpy", "drawsp",
    "drawsp2", "drawtext", "draw", "blt", "btn", "getcselstr", "cselbtn", "spbtn2", "spbtn",
    "cellcheckspbtn", "existspbtn", "delbtn", "exbtn_d", "btnarea", "btndown", "spclclk",
    "getpageup", "getskipoff", "getinsert", "getzxc", "getpage", "getcursor", "getfunction",
    "gettab", "getenter", "escoutcursor", "exbtn", "cellcheckexbtn", "isdown", "btnwait", "btntime",
    "btntimer", "btntime2", "btnwait2", "getbtntimer", "textbtnwait", "selectbtnwait", "tbtnwait",
    "tal", "delay", "spwait", "wait", "textspeed", "textspeeddefault", "resettimer", "waittimer",
    "getcursorpos", "getnextline", "gettimer", "barclear", "prnumclear", "bar", "prnum",
    "movemousecursor", "minimizewindow", "checkpage", "gettext", "getlog", "getret",
    "sp_rgb_gradation", "lsph", "layermessage", "texthide", "textshow", "logsp", "logsp2", "logsph",
    "logsph2", "lsp", "spstr", "csp", "allsphide", "allspresume", "vsp", "cell", "msp", "amsp",
    "cl", "repaint", "drawclear", "setfont", "humanorder", "print", "mpegplay", "movie",
    "mpegplay2", "voltest", "mp3", "bgmonce", "mp3save", "bgmsave", "mp3loop", "bgm", "loopbgm",
    "loopbgmstop", "swf", "avi", "play", "playonce", "stop", "mp3stop", "bgmstop", "wave", "dwave",
    "dwaveload", "dwaveplay", "dwaveplayloop", "dwaveloop", "dwavestop", "wavestop", "playstop",
    "lookbackflush", "click", "lrclick", "clickpos", "getmousepos", "waveloop", "indent",
    "setwindow", "setwindow3", "spreload", "setwindow2",
};

}  // namespace tavorin
