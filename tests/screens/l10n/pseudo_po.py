#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a pseudo-translation of the template: every text as its source between [[ and ]], so that a
screen test can tell a text the catalogue gave from one that never went through it."""
import re
import sys


def entries(pot):
    for block in pot.split('\n\n'):
        lines = [l for l in block.split('\n') if l and not l.startswith('#')]
        entry = {}
        key = None
        for l in lines:
            m = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) (".*")$', l)
            if m:
                key = m.group(1)
                entry[key] = [m.group(2)]
            elif l.startswith('"') and key:
                entry[key].append(l)
        if entry.get('msgid') and entry['msgid'] != ['""']:
            yield entry


def wrapped(quoted):
    text = ''.join(q[1:-1] for q in quoted)
    end = '\\n' if text.endswith('\\n') else ''
    body = text[:len(text) - len(end)]
    return '"[[' + body + ']]' + end + '"'


def main(pot_path, out_path):
    pot = open(pot_path, encoding='utf-8').read()
    out = ['msgid ""', 'msgstr ""', '"Project-Id-Version: kesh-test\\n"', '"PO-Revision-Date: 2026-12-18 19:00+0000\\n"',
           '"Last-Translator: Kesh developers\\n"', '"Language-Team: none\\n"', '"Language: xx\\n"',
           '"MIME-Version: 1.0\\n"', '"Content-Type: text/plain; charset=UTF-8\\n"',
           '"Content-Transfer-Encoding: 8bit\\n"', '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"', '']
    for e in entries(pot):
        if 'msgctxt' in e:
            out.append('msgctxt ' + '\n'.join(e['msgctxt']))
        out.append('msgid ' + '\n'.join(e['msgid']))
        if 'msgid_plural' in e:
            out.append('msgid_plural ' + '\n'.join(e['msgid_plural']))
            out.append('msgstr[0] ' + wrapped(e['msgid']))
            out.append('msgstr[1] ' + wrapped(e['msgid_plural']))
        else:
            out.append('msgstr ' + wrapped(e['msgid']))
        out.append('')
    open(out_path, 'w', encoding='utf-8').write('\n'.join(out))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
