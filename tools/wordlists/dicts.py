"""Dictionary sources of the word-list tool (Debian packages, CC BY-SA / public domain).

- edict (EDRDG, CC BY-SA 3.0): headword -> readings, common-word mark (P), tags.
- enamdict (EDRDG, CC BY-SA 3.0): proper names, place names tagged (p).
- freedict jpn-eng (JMdict based, CC BY-SA 3.0): more headword -> readings.
- kanjidic2 (EDRDG, CC BY-SA 3.0): per kanji on/kun/name readings and school grade.
- skkdic-extra's SKK-JISYO.zipcode (public domain): municipality names only.
Only readings of the EDRDG files are used; nothing is taken from the GPL SKK dictionaries.
"""
import gzip
import os
import pickle
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from kana import fold, to_hira

EDICT = "/usr/share/edict/edict"
ENAMDICT = "/usr/share/edict/enamdict"
KANJIDIC = "/usr/share/edict/kanjidic2.xml.gz"
FREEDICT = "/usr/share/dictd/freedict-jpn-eng.dict.dz"
ZIPCODE = "/usr/share/skk/SKK-JISYO.zipcode"

PACKAGES = {
    EDICT: "edict", ENAMDICT: "enamdict", KANJIDIC: "kanjidic-xml",
    FREEDICT: "dict-freedict-jpn-eng", ZIPCODE: "skkdic-extra",
    "/usr/bin/mecab": "mecab", "/var/lib/mecab/dic/ipadic-utf8": "mecab-ipadic-utf8",
}

HERE = os.path.dirname(os.path.abspath(__file__))
WORK = os.path.join(HERE, "work")
CACHE_VERSION = 3


def ensure_packages():
    missing = sorted({pkg for path, pkg in PACKAGES.items() if not os.path.exists(path)})
    if not missing:
        return
    cmd = ["apt-get", "install", "-y", "--no-install-recommends"] + missing
    if os.geteuid() != 0:
        cmd = ["sudo"] + cmd
    print("installing " + " ".join(missing), file=sys.stderr)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    if subprocess.call(cmd, env=env) != 0:
        subprocess.call((["sudo"] if os.geteuid() != 0 else []) + ["apt-get", "update"], env=env)
        subprocess.check_call(cmd, env=env)


def _read_euc(path):
    with open(path, "rb") as f:
        return f.read().decode("euc_jis_2004", errors="replace")


_LINE = re.compile(r"^(\S+)(?: \[([^\]]+)\])? /(.*)/$")


def _parse_edict_like(text, keep_tags):
    """headword -> {folded reading}, plus per-headword info for candidate pools."""
    readings, info = {}, {}
    for line in text.splitlines()[1:]:
        m = _LINE.match(line)
        if not m:
            continue
        word, reading, body = m.group(1), m.group(2), m.group(3)
        if reading is None:
            reading = word
        common = body.endswith("(P)")
        readings.setdefault(word, set()).add(fold(reading))
        if keep_tags:
            senses = body.split("/")
            tags = set(re.findall(r"\(([a-zA-Z0-9\-,]+)\)", senses[0] if senses else ""))
            tagset = set()
            for t in tags:
                tagset.update(t.split(","))
            gloss = re.sub(r"^(\([^)]*\) ?)+", "", senses[0]) if senses else ""
            old = info.get(word)
            entry = {"reading": reading, "common": common, "tags": sorted(tagset), "gloss": gloss[:60],
                     "uk": "uk" in body}
            if old is None or (common and not old["common"]):
                info[word] = entry
            if reading != word:
                # a kana reading of a usually-kana word, for kana-word pools
                info.setdefault("\0" + reading, []).append((word, common))
    return readings, info


def _parse_freedict():
    raw = gzip.open(FREEDICT, "rb").read().decode("utf-8", errors="replace")
    readings = {}
    head = re.compile(r"^(\S+) /[^/]*/((?:, \S+ /[^/]*/)*)\s*$")
    for line in raw.splitlines():
        m = head.match(line)
        if not m:
            continue
        word = m.group(1)
        rest = re.findall(r", (\S+) /[^/]*/", m.group(2))
        s = readings.setdefault(word, set())
        if not rest:
            s.add(fold(word))
        for r in rest:
            s.add(fold(r))
    return readings


def _parse_kanjidic():
    root = ET.parse(gzip.open(KANJIDIC)).getroot()
    out = {}
    for ch in root.iter("character"):
        lit = ch.findtext("literal")
        grade = ch.findtext("misc/grade")
        on, kun, nanori = [], [], []
        for r in ch.iter("reading"):
            t = r.get("r_type")
            if t == "ja_on":
                on.append(to_hira(r.text))
            elif t == "ja_kun":
                kun.append(r.text)
        for n in ch.iter("nanori"):
            nanori.append(n.text)
        out[lit] = {"grade": int(grade) if grade else None, "on": on, "kun": kun, "nanori": nanori}
    return out


def _parse_zipcode():
    names = []
    text = _read_euc(ZIPCODE)
    for line in text.splitlines():
        m = re.match(r"^\d{7} /([^/]+)/", line)
        if m:
            names.append(m.group(1))
    return names


class Dicts:
    def __init__(self):
        ensure_packages()
        os.makedirs(WORK, exist_ok=True)
        cache = os.path.join(WORK, "dicts.pickle")
        stamp = (CACHE_VERSION,) + tuple(os.path.getmtime(p) for p in (EDICT, ENAMDICT, KANJIDIC, FREEDICT, ZIPCODE))
        data = None
        if os.path.exists(cache):
            with open(cache, "rb") as f:
                data = pickle.load(f)
            if data.get("stamp") != stamp:
                data = None
        if data is None:
            print("reading dictionaries (first run only)...", file=sys.stderr)
            edict_r, edict_i = _parse_edict_like(_read_euc(EDICT), True)
            enam_r, enam_i = _parse_edict_like(_read_euc(ENAMDICT), True)
            data = {"stamp": stamp, "edict": edict_r, "edict_info": edict_i, "enam": enam_r,
                    "enam_info": enam_i, "free": _parse_freedict(), "kanji": _parse_kanjidic(),
                    "zip": _parse_zipcode()}
            with open(cache + ".tmp", "wb") as f:
                pickle.dump(data, f, protocol=pickle.HIGHEST_PROTOCOL)
            os.replace(cache + ".tmp", cache)
        self.edict = data["edict"]
        self.edict_info = data["edict_info"]
        self.enam = data["enam"]
        self.enam_info = data["enam_info"]
        self.free = data["free"]
        self.kanji = data["kanji"]
        self.zip = data["zip"]
        self._var = {}

    def known(self, word):
        return word in self.edict or word in self.enam or word in self.free

    def dict_confirms(self, word, reading_folded):
        for name, table in (("edict", self.edict), ("enamdict", self.enam), ("freedict", self.free)):
            if reading_folded in table.get(word, ()):
                return name
        return None

    def kanji_readings(self, k, names=False):
        """Plain readings of kanji k (hiragana): on, kun stems, kun with okurigana."""
        e = self.kanji.get(k)
        if not e:
            return set()
        out = set(e["on"])
        for r in e["kun"]:
            r = r.strip("-")
            if "." in r:
                stem, oku = r.split(".", 1)
                out.add(stem)
            else:
                out.add(r)
        if names:
            out.update(e["nanori"])
        return {to_hira(r) for r in out if r}

    def share_variants(self, k, names=False):
        key = (k, names)
        v = self._var.get(key)
        if v is None:
            from kana import variants
            v = set()
            for r in self.kanji_readings(k, names):
                v |= variants(r)
            self._var[key] = v
        return v

    def kanjidic_confirms(self, word, reading_folded):
        """One kanji alone or followed by its okurigana, read as kanjidic gives it."""
        if not word:
            return False
        k, tail = word[0], word[1:]
        e = self.kanji.get(k)
        if not e or any(not ("\u3041" <= c <= "\u3096") for c in tail):
            return False
        if not tail and reading_folded in {to_hira(r) for r in e["on"]}:
            return True
        for r in e["kun"]:
            r = r.strip("-")
            if "." in r:
                stem, oku = r.split(".", 1)
                if oku == tail and stem + oku == reading_folded:
                    return True
            elif not tail and r == reading_folded:
                return True
        return False
