"""Candidate pools per list section, ranked: common words (edict's (P) mark) first,
then in syllabary order of the reading. Each row is ready to paste into a selection
file (word, reading in selection form) followed by notes for the curator."""
import re

from kana import ALPHABET, is_hira, is_kana, is_kanji, is_kata, order_key, stored, to_hira

PREFECTURES = ("北海道 青森県 岩手県 宮城県 秋田県 山形県 福島県 茨城県 栃木県 群馬県 埼玉県 千葉県 東京都 神奈川県 "
               "新潟県 富山県 石川県 福井県 山梨県 長野県 岐阜県 静岡県 愛知県 三重県 滋賀県 京都府 大阪府 兵庫県 "
               "奈良県 和歌山県 鳥取県 島根県 岡山県 広島県 山口県 徳島県 香川県 愛媛県 高知県 福岡県 佐賀県 長崎県 "
               "熊本県 大分県 宮崎県 鹿児島県 沖縄県").split()


def typable(word, reading):
    try:
        word.encode("cp932")
    except UnicodeEncodeError:
        return False
    return all(c in ALPHABET for c in stored(reading))


def _doubled(w):
    h = len(w) // 2
    return len(w) % 2 == 0 and h >= 2 and w[:h] == w[h:]


def _rows(d, split, items, names=False, note=lambda w, i: ""):
    rows = []
    for word, info in items:
        reading = info["reading"]
        if not typable(word, reading):
            continue
        sel, sure = split(d, word, reading, names)
        if sel is None:
            continue
        rows.append(((not info["common"], order_key(reading)),
                     (word, sel, "P" if info["common"] else "", "" if sure else "?", note(word, info))))
    rows.sort(key=lambda r: r[0])
    return [r[1] for r in rows]


def _words(d):
    return ((w, i) for w, i in d.edict_info.items() if not w.startswith("\0"))


def khjk_hira(d, split):
    cand = {}
    for w, i in _words(d):
        if all(is_hira(c) for c in w) and 2 <= len(w) <= 8 and not _doubled(w):
            cand[w] = dict(i)
    for key, refs in d.edict_info.items():
        if key.startswith("\0"):
            r = key[1:]
            if all(is_hira(c) for c in r) and 2 <= len(r) <= 8 and not _doubled(r):
                for w, common in refs:
                    info = d.edict_info.get(w, {})
                    if info.get("uk"):
                        old = cand.get(r)
                        if old is None or (common and not old["common"]):
                            cand[r] = dict(info, reading=r, common=common, gloss=f"[{w}] " + info.get("gloss", ""))
    for w, i in cand.items():
        i["reading"] = w
    return _rows(d, split, cand.items(), note=lambda w, i: ",".join(t for t in i["tags"] if not t.isdigit())
                 + " " + i["gloss"])


def _kata_items(d, lo, hi):
    return [(w, i) for w, i in _words(d)
            if all(is_kata(c) for c in w) and w[0] != "ー" and lo <= len(w) <= hi]


def khjk_kata(d, split):
    return _rows(d, split, _kata_items(d, 2, 9), note=lambda w, i: i["gloss"])


def ktkk_kata(d, split):
    return _rows(d, split, _kata_items(d, 2, 13), note=lambda w, i: i["gloss"])


def khjk_mimetic(d, split):
    items = [(w, i) for w, i in _words(d) if "on-mim" in i["tags"] and all(is_kana(c) for c in w)]
    for key, refs in d.edict_info.items():
        if key.startswith("\0") and all(is_kana(c) for c in key[1:]):
            for w, common in refs:
                i = d.edict_info.get(w, {})
                if "on-mim" in i.get("tags", ()):
                    items.append((key[1:], dict(i, reading=key[1:], common=common)))
    seen, out = set(), []
    for w, i in sorted(items, key=lambda x: (not _doubled(x[0]), not x[1]["common"])):
        if w not in seen:
            seen.add(w)
            out.append((w, i))
    rows = _rows(d, split, out, note=lambda w, i: ("doubled " if _doubled(w) else "") + i["gloss"])
    return rows


def khjk_kanji(d, split):
    """Per everyday kanji (school grades 1-6) in on-reading order, its common words."""
    kanji = [(k, e) for k, e in d.kanji.items() if e["grade"] and e["grade"] <= 6]
    kanji.sort(key=lambda ke: (order_key(ke[1]["on"][0] if ke[1]["on"] else "ん"), ke[1]["grade"]))
    by_kanji = {}
    for w, i in _words(d):
        if not i["common"] or len(w) > 4 or not is_kanji(w[0]):
            continue
        if not all(is_kanji(c) or is_hira(c) for c in w):
            continue
        for c in set(w):
            if is_kanji(c):
                by_kanji.setdefault(c, []).append((w, i))
    rows = []
    for k, e in kanji:
        on = e["on"][0] if e["on"] else ""
        cands = sorted(by_kanji.get(k, []), key=lambda x: (sum(is_kanji(c) for c in x[0]) > 2, len(x[0])))[:12]
        for w, i in cands:
            if not typable(w, i["reading"]):
                continue
            sel, sure = split(d, w, i["reading"])
            if sel:
                rows.append((w, sel, "P", "" if sure else "?", f"{k} {on} grade {e['grade']}: {i['gloss']}"))
    return rows


def knjk_words(d, split):
    items = [(w, i) for w, i in _words(d)
             if is_kanji(w[0]) and len(w) <= 6 and all(is_kanji(c) or is_hira(c) or c == "々" for c in w)]
    return _rows(d, split, items, note=lambda w, i: i["gloss"])


def knjk_places(d, split):
    """Municipalities by prefecture in prefecture-code order, readings from enamdict."""
    cities = {p: [] for p in PREFECTURES}
    for addr in d.zip:
        for p in PREFECTURES:
            if addr.startswith(p):
                m = re.match(r"(.+?市)", addr[len(p):])
                if m and m.group(1) not in cities[p]:
                    cities[p].append(m.group(1))
                break
    rows = []
    for p in PREFECTURES:
        name = p if p == "北海道" else p[:-1]
        for w in [name] + [c[:-1] for c in cities[p] if "郡" not in c]:
            readings = sorted(d.enam.get(w, set()) | d.enam.get(w + "市", set()) | d.edict.get(w, set()))
            if not readings:
                rows.append((w, "", "", "?", f"{p}: no reading found"))
                continue
            r = readings[0] if len(readings) == 1 else readings[0]
            sel, sure = split(d, w, r, True)
            rows.append((w, sel or "", "", "" if sure and len(readings) == 1 else "?",
                         f"{p}; readings: {' '.join(readings[:6])}"))
    return rows


def ktkk_places(d, split):
    items = []
    for w, i in d.enam_info.items():
        if w.startswith("\0") or not all(is_kata(c) for c in w) or len(w) > 15:
            continue
        if "p" in i["tags"] and re.search(r"\([A-Z][^)]*\)$|^[A-Z]", i["gloss"]):
            i = dict(i, common=w in d.edict_info)
            items.append((w, i))
    return _rows(d, split, items, names=True, note=lambda w, i: i["gloss"])


def _phrases(d, tag):
    return [(w, i) for w, i in _words(d) if tag in i["tags"] and len(w) <= 13
            and all(is_kanji(c) or is_kana(c) or c == "々" for c in w)]


def ktwk_proverbs(d, split):
    return _rows(d, split, _phrases(d, "proverb"), note=lambda w, i: i["gloss"])


def ktwk_idioms(d, split):
    return _rows(d, split, _phrases(d, "id"), note=lambda w, i: i["gloss"])


SECTIONS = {
    "KHJK-hira": khjk_hira, "KHJK-kanji": khjk_kanji, "KHJK-kata": khjk_kata, "KHJK-mimetic": khjk_mimetic,
    "KTKK-kata": ktkk_kata, "KTKK-places": ktkk_places, "KNJK-words": knjk_words, "KNJK-places": knjk_places,
    "KTWK-proverbs": ktwk_proverbs, "KTWK-idioms": ktwk_idioms,
}
