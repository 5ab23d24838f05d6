#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on a piece of a sentence among the texts to translate: a text that begins or ends with a blank
(a space, a line end) or is punctuation alone, as one that a screen glues to others. The sources of the
template are checked, and the translations of each catalogue given after it."""
import re
import sys
import unicodedata


def texts(path):
    """(line, which, text) of every source and translation in a .po or .pot file."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    key, parts, start = None, [], 0
    for number, line in enumerate(lines + [''], 1):
        m = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) (".*")$', line)
        if line.startswith('"') and key:
            parts.append(line)
            continue
        if key:
            yield start, key, bytes(''.join(p[1:-1] for p in parts), 'utf-8').decode('unicode_escape').encode(
                'latin-1').decode('utf-8')
        key, parts, start = (m.group(1), [m.group(2)], number) if m else (None, [], 0)


def piece(text):
    if text[0].isspace() or text[-1].isspace():
        return True
    return all(unicodedata.category(c)[0] in 'PSZ' for c in text)


def main():
    bad = []
    for i, path in enumerate(sys.argv[1:]):
        wanted = ('msgid', 'msgid_plural') if i == 0 else ('msgstr',)
        source = ''
        for line, key, text in texts(path):
            if key == 'msgid':
                source = text
            # The header (the translation of the empty text) is no text.
            if key.split('[')[0] in wanted and text and source and piece(text):
                bad.append(f'{path}:{line}: {key} {text!r}')
    for b in bad:
        print(b + ': a piece of a sentence; write the whole sentence as one text', file=sys.stderr)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
