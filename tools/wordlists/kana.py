"""Kana helpers shared by the word-list tool.

Stored form: the reading as the run types it, one character per keystroke.
A voiced kana is its base kana followed by U+309B "゛", a semi-voiced kana its
base kana followed by U+309C "゜"; small kana and "ー" are keystrokes of their own.
"""
import unicodedata

DAKUTEN = "\u309b"      # ゛ as a keystroke
HANDAKUTEN = "\u309c"   # ゜ as a keystroke
ONE = "\uff11"          # １
ZERO = "\uff10"         # ０
CHOON = "ー"
ITERATION = "々"

HIRA_PLAIN = ("あいうえお" "かきくけこ" "さしすせそ" "たちつてと" "なにぬねの"
              "はひふへほ" "まみむめも" "やゆよ" "らりるれろ" "わを" "ん")
HIRA_SMALL = "ぁぃぅぇぉゃゅょっ"


def to_kata(s):
    return "".join(chr(ord(c) + 0x60) if "\u3041" <= c <= "\u3096" else c for c in s)


def to_hira(s):
    return "".join(chr(ord(c) - 0x60) if "\u30a1" <= c <= "\u30f6" else c for c in s)


KATA_PLAIN = to_kata(HIRA_PLAIN)
KATA_SMALL = to_kata(HIRA_SMALL)
# Every character a stored reading may hold: the kana keyboard's alphabet.
ALPHABET = frozenset(HIRA_PLAIN + HIRA_SMALL + KATA_PLAIN + KATA_SMALL + DAKUTEN + HANDAKUTEN + CHOON)
SMALL = frozenset(HIRA_SMALL + KATA_SMALL)
VOICE_BASES = frozenset("かきくけこさしすせそたちつてとはひふへほ" + to_kata("かきくけこさしすせそたちつてとはひふへほ"))
SEMI_BASES = frozenset("はひふへほハヒフヘホ")
# Characters no kanji share may begin with.
BAD_SHARE_START = frozenset(SMALL | {DAKUTEN, HANDAKUTEN, CHOON, "ん", "ン"})


def is_hira(c):
    return "\u3041" <= c <= "\u3096"


def is_kata(c):
    return "\u30a1" <= c <= "\u30fa" or c == CHOON


def is_kana(c):
    return is_hira(c) or is_kata(c)


def is_kanji(c):
    o = ord(c)
    return 0x4E00 <= o <= 0x9FFF or 0x3400 <= o <= 0x4DBF or 0xF900 <= o <= 0xFAFF or c == "〆"


def is_kanji_like(c):
    """A word character that takes a share of the reading (not its own keys)."""
    return is_kanji(c) or c == ITERATION


def stored(s):
    """Ordinary kana text -> stored keystroke form (voiced kana split)."""
    out = []
    for c in s:
        if c in ("ヶ", "ゖ"):
            out.append("か" + DAKUTEN)   # "ヶ" in place names is typed as "が"
            continue
        d = unicodedata.normalize("NFD", c)
        if len(d) == 2 and d[1] in ("\u3099", "\u309a"):
            out.append(d[0] + (DAKUTEN if d[1] == "\u3099" else HANDAKUTEN))
        else:
            out.append(c)
    return "".join(out)


def composed(s):
    """Stored form -> ordinary kana (voiced kana precomposed)."""
    s = s.replace(DAKUTEN, "\u3099").replace(HANDAKUTEN, "\u309a")
    return unicodedata.normalize("NFC", s)


def own_keys(c):
    """The keystrokes that type kana word character c."""
    return stored(c)


def fold(s):
    """Reading comparison key: hiragana, precomposed, no separators."""
    return to_hira(composed(s.replace("|", "")))


_VOICE = dict(zip("かきくけこさしすせそたちつてとはひふへほ", "がぎぐげござじずぜぞだぢづでどばびぶべぼ"))
_SEMI = dict(zip("はひふへほ", "ぱぴぷぺぽ"))


def variants(r):
    """Readings a kanji reading r takes inside compounds: rendaku, gemination."""
    out = {r}
    if not r:
        return out
    firsts = {r}
    if r[0] in _VOICE:
        firsts.add(_VOICE[r[0]] + r[1:])
    if r[0] in _SEMI:
        firsts.add(_SEMI[r[0]] + r[1:])
    if r[0] == "ち":
        firsts.add("ぢ" + r[1:])
    if r[0] == "つ":
        firsts.add("づ" + r[1:])
    for f in firsts:
        out.add(f)
        if len(f) >= 2 and f[-1] in "つちくきり":
            out.add(f[:-1] + "っ")
    return out


# Syllabary (gojuon) order key: voiced/semi-voiced as base, small as full size,
# "ー" as the vowel before it; ties broken plain < voiced < semi-voiced.
_SMALL_TO_FULL = dict(zip("ぁぃぅぇぉゃゅょっゎ", "あいうえおやゆよつわ"))
_VOWEL_OF = {}
for _row in ("あかさたなはまやらわがざだばぱ", ):
    pass
for _v, _chars in (("あ", "あかさたなはまやらわがざだばぱぁゃゎ"), ("い", "いきしちにひみりぎじぢびぴぃ"),
                   ("う", "うくすつぬふむゆるぐずづぶぷぅゅ"), ("え", "えけせてねへめれげぜでべぺぇ"),
                   ("お", "おこそとのほもよろをごぞどぼぽぉょ")):
    for _c in _chars:
        _VOWEL_OF[_c] = _v


def order_key(s):
    h = to_hira(composed(s.replace("|", "")))
    base, marks = [], []
    prev = ""
    for c in h:
        if c == CHOON:
            b = _VOWEL_OF.get(prev, "ー")
            m = 0
        else:
            d = unicodedata.normalize("NFD", c)
            b = _SMALL_TO_FULL.get(d[0], d[0])
            m = 0 if len(d) == 1 else (1 if d[1] == "\u3099" else 2)
            prev = d[0] if d[0] not in _SMALL_TO_FULL else _SMALL_TO_FULL[d[0]]
        base.append(b)
        marks.append(m)
    return ("".join(base), tuple(marks))


def initial(s):
    """The initial kana under which a reading is filed (voiced as base, hiragana)."""
    return order_key(s)[0][:1]
