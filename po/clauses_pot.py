#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the action news' clauses (data/actions.clauses, UTF-8) as a gettext template: each clause under
its report key and side as the context, so that a catalogue gives the same sentence in its language."""
import sys


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main(source, out):
    with open(source, encoding='utf-8') as f:
        lines = [l.rstrip('\r\n') for l in f]
    body = [l for l in lines[1:] if l]
    entries = []
    for i in range(0, len(body) - 2, 3):
        key, side, text = body[i], body[i + 1], body[i + 2]
        entries.append((f'{key}.{side}', text))
    with open(out, 'w', encoding='utf-8') as f:
        # The template's header: msgcat takes it from this file, which comes first. (The licence line is
        # the template's, not this script's: REUSE is told to read past it.)
        # REUSE-IgnoreStart
        f.write('# SPDX-License-Identifier: GPL-3.0-or-later\n# The texts of Kesh to translate: po/README.md.\n')
        # REUSE-IgnoreEnd
        f.write('msgid ""\nmsgstr ""\n"Project-Id-Version: kesh\\n"\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
                '"Content-Transfer-Encoding: 8bit\\n"\n\n')
        for context, text in entries:
            f.write('#. $n$ is field n of the record; |n|yes|no| chooses by field n (1 or 0).\n')
            f.write(f'#: data/actions.clauses\nmsgctxt {quote(context)}\nmsgid {quote(text)}\nmsgstr ""\n\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
