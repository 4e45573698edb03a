#!/usr/bin/env python3
"""Word-list tool: validates the curated selections and writes data/words/<CODE>.tsv.

  wordlists.py check CODE [-v]       validate select/CODE.tsv, print every problem, write nothing
  wordlists.py build [CODE...]       validate and write data/words/CODE.tsv (all lists present by default)
  wordlists.py stats CODE            length figures of a selection, per section
  wordlists.py mecab CODE [N [SEED]] compare readings with mecab (all, or a random sample of N)
  wordlists.py pool SECTION          ranked candidates into tools/wordlists/work/pool-SECTION.tsv
  wordlists.py segment WORD READING  suggest the |-split of a reading
See README.md beside this file for the file formats.
"""
import os
import random
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from kana import (ALPHABET, BAD_SHARE_START, DAKUTEN, HANDAKUTEN, ITERATION, ONE, SEMI_BASES,  # noqa: E402
                  VOICE_BASES, ZERO, composed, fold, initial, is_hira, is_kana, is_kanji, is_kanji_like,
                  is_kata, order_key, own_keys, stored, to_hira)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SELECT = os.path.join(HERE, "select")
PINS = os.path.join(HERE, "pins")
OVERRIDES = os.path.join(HERE, "overrides.tsv")
WORK = os.path.join(HERE, "work")
OUT = os.path.join(ROOT, "data", "words")

MAX_WORD_CHARS = 15      # 30 bytes in code page 932
MAX_READING_KEYS = 19

# Per list: total entries, part starts (lookup modules), sections (start, kind).
LISTS = {
    "KHJK": {"cat": 0, "total": 2155, "parts": [0, 865, 1698],
             "sections": [(0, "hiragana"), (865, "kanji"), (1698, "loanword"), (2071, "mimetic")]},
    "KTKK": {"cat": 1, "total": 3181, "parts": [0, 1100, 2200],
             "sections": [(0, "loanword"), (2806, "place")]},
    "KNJK": {"cat": 2, "total": 3331, "parts": [0, 1100, 2200],
             "sections": [(0, "word"), (2521, "place")]},
    "KTWK": {"cat": 3, "total": 2075, "parts": [0, 1001],
             "sections": [(0, "proverb"), (301, "idiom")], "unique_reading": True},
}


def section_of(code, index):
    name = None
    for start, kind in LISTS[code]["sections"]:
        if index >= start:
            name = f"{start}:{kind}"
    return name


class Entry:
    __slots__ = ("index", "line", "word", "raw", "segs", "reading", "pattern")

    def __init__(self, index, line, word, raw):
        self.index, self.line, self.word, self.raw = index, line, word, raw
        self.segs = None
        self.reading = None
        self.pattern = None


def read_tsv(path):
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            rows.append((n, line))
    return rows


def load_selection(code, problems):
    path = os.path.join(SELECT, code + ".tsv")
    if not os.path.exists(path):
        problems.append(f"{path}: missing")
        return []
    entries = []
    for n, line in read_tsv(path):
        if not line.strip():
            continue
        if line.startswith("#@"):
            # "#@ N": the next entry must have index N (a section or part start)
            try:
                want = int(line[2:].split()[0])
            except (ValueError, IndexError):
                problems.append(f"line {n}: bad anchor {line!r}")
                continue
            if want != len(entries):
                problems.append(f"line {n}: anchor {want} but the next entry has index {len(entries)}")
            continue
        if line.startswith("#"):
            continue
        cols = line.split("\t")
        word = cols[0].strip()
        raw = cols[1].strip() if len(cols) > 1 else ""
        entries.append(Entry(len(entries), n, word, raw))
    return entries


def load_overrides():
    ov = {}
    for n, line in read_tsv(OVERRIDES):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t")
        if len(cols) >= 2:
            ov.setdefault(cols[0].strip(), set()).add(fold(cols[1].strip()))
    return ov


def load_pins(code):
    pins = []
    for n, line in read_tsv(os.path.join(PINS, code + ".tsv")):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t") + ["", "", ""]
        pins.append((n, int(cols[0]), cols[1], cols[2], cols[3]))
    return pins


def split_reading(word, raw):
    """Selection reading -> per-character segments in ordinary kana, or an error text."""
    if not raw:
        return None, "missing reading"
    if any(is_kanji_like(c) for c in word):
        parts = raw.split("|")
        if len(parts) != len(word):
            return None, f"{len(parts)} reading segments for {len(word)} characters"
        return parts, None
    if raw.replace("|", "") != word:
        return None, "a kana word reads as itself"
    return list(word), None


def entry_problems(word, segs):
    """Rules of one entry from its word and per-character segments (ordinary kana).
    Returns (reading, pattern, problems) in stored form."""
    probs = []
    if not word:
        return None, None, ["empty word"]
    for c in word:
        if not (is_kana(c) or is_kanji_like(c)):
            probs.append(f"character {c!r} not allowed in a word")
    reading, pattern = [], []
    for i, (c, seg) in enumerate(zip(word, segs)):
        keys = stored(seg)
        if not keys:
            probs.append(f"empty share for {c!r}")
            continue
        if is_kanji_like(c):
            if not 1 <= len(keys) <= 5:
                probs.append(f"share of {c!r} is {len(keys)} keystrokes ({seg})")
            if keys[0] in BAD_SHARE_START:
                probs.append(f"share of {c!r} begins with {keys[0]!r}")
        elif keys != own_keys(c):
            probs.append(f"kana {c!r} typed as {seg!r}")
        reading.append(keys)
        pattern.append(ZERO * (len(keys) - 1) + ONE)
    reading, pattern = "".join(reading), "".join(pattern)
    probs += stored_problems(word, reading, pattern)
    return reading, pattern, probs


def stored_problems(word, reading, pattern):
    """Invariants and the pattern rule over an entry in stored form."""
    probs = []
    if len(pattern) != len(reading):
        probs.append("pattern and reading differ in length")
    if set(pattern) - {ONE, ZERO}:
        probs.append("pattern holds other than １/０")
    if pattern.count(ONE) != len(word):
        probs.append("number of １ differs from the word's length")
    if not pattern.endswith(ONE):
        probs.append("last digit is not １")
    for i, c in enumerate(reading):
        if c not in ALPHABET:
            probs.append(f"reading character {c!r} is not a kana key")
        if c == DAKUTEN and (i == 0 or reading[i - 1] not in VOICE_BASES):
            probs.append("゛ after a kana that takes none")
        if c == HANDAKUTEN and (i == 0 or reading[i - 1] not in SEMI_BASES):
            probs.append("゜ after a kana that takes none")
        if c in (DAKUTEN, HANDAKUTEN) and i > 0 and pattern[i - 1:i] == ONE:
            probs.append("１ directly before a voicing mark")
    for label, text in (("word", word), ("reading", reading), ("pattern", pattern)):
        try:
            b = text.encode("cp932")
            if len(b) != 2 * len(text):
                probs.append(f"{label} has single-byte characters in code page 932")
        except UnicodeEncodeError:
            probs.append(f"{label} cannot be written in code page 932")
    if len(word) > MAX_WORD_CHARS:
        probs.append(f"word longer than {MAX_WORD_CHARS} characters")
    if len(reading) > MAX_READING_KEYS:
        probs.append(f"reading longer than {MAX_READING_KEYS} keystrokes")
    return probs


def confirm(d, word, segs, overrides):
    """Which source confirms the reading; None when nothing does."""
    if not any(is_kanji_like(c) for c in word):
        return "kana"
    f = fold("".join(segs))
    if f in overrides.get(word, ()):
        return "override"
    src = d.dict_confirms(word, f)
    if src:
        return src
    if d.kanjidic_confirms(word, f):
        return "kanjidic"
    if not d.known(word) and shares_known(d, word, segs, names=True) is None:
        return "kanji readings"
    return None


def shares_known(d, word, segs, names=False):
    """None when every kanji share is a kanjidic reading (compound variants allowed);
    otherwise the first unknown (char, share)."""
    prev = None
    for c, seg in zip(word, segs):
        h = to_hira(seg)
        if is_kanji(c):
            if h not in d.share_variants(c, names):
                return c, seg
            prev = c
        elif c == ITERATION:
            if prev is None or h not in d.share_variants(prev, names):
                return c, seg
    return None


def validate(code, d, verbose=False):
    """Returns (entries, problems, notes)."""
    spec = LISTS[code]
    problems, notes = [], []
    entries = load_selection(code, problems)
    overrides = load_overrides()
    sources = {}
    seen_word, seen_reading = {}, {}
    for e in entries:
        where = f"{code} {e.index} (line {e.line}) {e.word}"
        segs, err = split_reading(e.word, e.raw)
        if err:
            problems.append(f"{where}: {err}")
            continue
        reading, pattern, probs = entry_problems(e.word, segs)
        for p in probs:
            problems.append(f"{where}: {p}")
        if probs:
            continue
        e.segs, e.reading, e.pattern = segs, reading, pattern
        src = confirm(d, e.word, segs, overrides)
        if src is None:
            known = ", ".join(sorted(composed_readings(d, e.word))) or "word in no dictionary"
            problems.append(f"{where}: reading {''.join(segs)} not confirmed (dictionaries: {known});"
                            " add it to overrides.tsv if it is right")
        else:
            sources[src] = sources.get(src, 0) + 1
            if verbose and any(is_kanji_like(c) for c in e.word):
                bad = shares_known(d, e.word, segs, names=True)
                if bad:
                    notes.append(f"{where}: share {bad[1]} of {bad[0]} is no kanjidic reading (split ok?)")
        if e.word in seen_word:
            problems.append(f"{where}: duplicate of index {seen_word[e.word]}")
        seen_word.setdefault(e.word, e.index)
        if spec.get("unique_reading"):
            if reading in seen_reading:
                problems.append(f"{where}: reading duplicates index {seen_reading[reading]}")
            seen_reading.setdefault(reading, e.index)
    if len(entries) != spec["total"]:
        problems.append(f"{code}: {len(entries)} entries, the list needs {spec['total']}")
    by_index = {e.index: e for e in entries}
    for n, idx, word, reading, pattern in load_pins(code):
        e = by_index.get(idx)
        if e is None:
            problems.append(f"pin line {n}: index {idx} ({word}) has no entry")
            continue
        if e.word != word:
            where = [x.index for x in entries if x.word == word]
            problems.append(f"pin line {n}: index {idx} must be {word}, is {e.word}"
                            + (f" ({word} stands at {where[0]})" if where else ""))
        elif e.reading is not None and ((reading and e.reading != reading) or (pattern and e.pattern != pattern)):
            problems.append(f"pin line {n}: {word} at {idx} reads {e.reading} {e.pattern},"
                            f" pinned {reading} {pattern}")
    notes.append(f"{code}: {len(entries)} entries; readings confirmed by " +
                 ", ".join(f"{k} {v}" for k, v in sorted(sources.items())))
    return entries, problems, notes


def composed_readings(d, word):
    out = set()
    for t in (d.edict, d.enam, d.free):
        out |= t.get(word, set())
    return out


def write_list(code, entries):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, code + ".tsv")
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        for e in entries:
            f.write(f"{e.index}\t{e.word}\t{e.reading}\t{e.pattern}\n")
    os.replace(path + ".tmp", path)
    return path


def get_dicts():
    from dicts import Dicts
    return Dicts()


def cmd_check(args):
    verbose = "-v" in args
    codes = [a for a in args if a != "-v"]
    d = get_dicts()
    bad = 0
    for code in codes:
        _, problems, notes = validate(code, d, verbose)
        for p in problems:
            print(p)
        for n in notes:
            print("note:", n)
        print(f"{code}: {len(problems)} problem(s)")
        bad += len(problems)
    return 1 if bad else 0


def cmd_build(args):
    codes = args or [c for c in LISTS if os.path.exists(os.path.join(SELECT, c + ".tsv"))]
    d = get_dicts()
    rc = 0
    for code in codes:
        entries, problems, notes = validate(code, d)
        if problems:
            for p in problems:
                print(p)
            print(f"{code}: {len(problems)} problem(s), data/words/{code}.tsv not written")
            rc = 1
            continue
        path = write_list(code, entries)
        print(f"{code}: wrote {os.path.relpath(path, ROOT)} ({len(entries)} entries)")
    return rc


def figures(entries):
    r = [len(e.reading) for e in entries]
    w = [len(e.word) for e in entries]
    if not r:
        return "-"
    return (f"reading {min(r)}/{max(r)}/{statistics.mean(r):.2f}  word {min(w)}/{max(w)}/{statistics.mean(w):.2f}"
            f"  n={len(r)}")


def cmd_stats(args):
    code = args[0]
    d = get_dicts()
    entries, problems, _ = validate(code, d)
    ok = [e for e in entries if e.reading is not None]
    if problems:
        print(f"({len(problems)} problem(s); figures over the {len(ok)} valid entries)")
    starts = [s for s, _ in LISTS[code]["sections"]] + [LISTS[code]["total"]]
    for (s, kind), end in zip(LISTS[code]["sections"], starts[1:]):
        sec = [e for e in ok if s <= e.index < end]
        print(f"{s}-{end - 1} {kind}: {figures(sec)}")
    print(f"whole list: {figures(ok)}")
    hist = {}
    for e in ok:
        hist[len(e.reading)] = hist.get(len(e.reading), 0) + 1
    print("readings by length:", ", ".join(f"{k}: {v}" for k, v in sorted(hist.items())))
    plain = sum(1 for e in ok if e.reading == e.word and set(e.pattern) == {ONE})
    same = sum(1 for e in ok if len(e.reading) == len(e.word))
    print(f"reading equal to the word: {plain}; as many cells as keystrokes: {same}")
    if ok:
        k = statistics.mean(len(e.reading) + 1 for e in ok)
        c = statistics.mean(len(e.word) + 1 for e in ok)
        print(f"with its Space a word takes {k:.2f} keystrokes and {c:.2f} cells;"
              f" a run holds about {280 / k:.0f} words in {280 / k * c:.0f} cells")
    inits = {}
    for e in ok:
        key = (section_of(code, e.index), initial(e.reading))
        lo, hi = inits.get(key, (e.index, e.index))
        inits[key] = (min(lo, e.index), max(hi, e.index))
    print("initials:", " ".join(f"{k[1]}{v[0]}-{v[1]}" for k, v in sorted(inits.items(), key=lambda x: x[1])))
    return 0


def mecab_readings(words):
    p = subprocess.run(["mecab", "-Oyomi"], input="\n".join(words) + "\n", capture_output=True,
                       text=True, check=True)
    return [to_hira(x.strip()) for x in p.stdout.splitlines()]


def cmd_mecab(args):
    code = args[0]
    d = get_dicts()
    entries, _, _ = validate(code, d)
    ok = [e for e in entries if e.reading is not None]
    if len(args) > 1:
        rnd = random.Random(int(args[2]) if len(args) > 2 else 1)
        ok = sorted(rnd.sample(ok, min(int(args[1]), len(ok))), key=lambda e: e.index)
    got = mecab_readings([e.word for e in ok])
    differ = 0
    for e, m in zip(ok, got):
        mine = fold("".join(e.segs))
        flag = "" if m == mine else "  <-- differs"
        differ += m != mine
        if flag or len(args) > 1:
            print(f"{e.index}\t{e.word}\t{mine}\tmecab {m}{flag}")
    print(f"{len(ok)} readings, {differ} differ from mecab")
    return 0


def segment(d, word, reading, names=False):
    """Split a dictionary reading (ordinary kana) into one share per word character.
    Returns (segments, sure) or (None, False); sure when every kanji share is a known reading."""
    from functools import lru_cache
    n, m = len(word), len(reading)
    hira = to_hira(reading)

    @lru_cache(maxsize=None)
    def best(i, j, prev):
        if i == n:
            return (0, ()) if j == m else None
        c = word[i]
        if not is_kanji_like(c):
            if j < m and (to_hira(c) == hira[j] or (c == "ヶ" and hira[j] in "がかけ")):
                r = best(i + 1, j + 1, "")
                return None if r is None else (r[0], (reading[j],) + r[1])
            return None
        result = None
        for k in range(1, min(5, m - j) + 1):
            seg = reading[j:j + k]
            if len(stored(seg)) > 5 or stored(seg)[0] in BAD_SHARE_START:
                continue
            h = hira[j:j + k]
            if c == ITERATION:
                good = prev and (h in d.share_variants(prev, names) or h == to_hira(prev))
            else:
                good = h in d.share_variants(c, names)
            r = best(i + 1, j + k, c if c != ITERATION else prev)
            if r is None:
                continue
            score = r[0] + (2 if good else 0)
            if result is None or score > result[0]:
                result = (score, (seg,) + r[1])
        return result

    r = best(0, 0, "")
    if r is None:
        return None, False
    kanji = sum(1 for c in word if is_kanji_like(c))
    return list(r[1]), r[0] == 2 * kanji


def selection_reading(d, word, reading, names=False):
    """The selection-file form of a dictionary reading: '|'-split for kanji words."""
    if not any(is_kanji_like(c) for c in word):
        return reading, True
    segs, sure = segment(d, word, reading, names)
    if segs is None:
        return None, False
    return "|".join(segs), sure


def cmd_segment(args):
    d = get_dicts()
    word, reading = args[0], args[1]
    r, sure = selection_reading(d, word, reading, names=True)
    print(f"{word}\t{r}\t{'' if sure else '(check the split)'}")
    return 0


import pools  # noqa: E402


def cmd_pool(args):
    d = get_dicts()
    if not args or args[0] not in pools.SECTIONS:
        print("sections: " + ", ".join(pools.SECTIONS))
        return 2
    os.makedirs(WORK, exist_ok=True)
    rows = pools.SECTIONS[args[0]](d, selection_reading)
    path = os.path.join(WORK, f"pool-{args[0]}.tsv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# rank\tword\treading (selection form)\tcommon\tsplit sure\tnote\n")
        for i, r in enumerate(rows):
            f.write(f"{i}\t" + "\t".join(str(x) for x in r) + "\n")
    print(f"{len(rows)} candidates in {os.path.relpath(path, ROOT)}")
    return 0


COMMANDS = {"check": cmd_check, "build": cmd_build, "stats": cmd_stats, "mecab": cmd_mecab,
            "pool": cmd_pool, "segment": cmd_segment}


def main(argv):
    if len(argv) < 2 or argv[1] not in COMMANDS:
        print(__doc__)
        return 2
    return COMMANDS[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
