#!/usr/bin/env python3
"""Test vectors of the identifier cipher of the web entries, computed apart
from the server's code: RC4 written here in a few lines, MD5 from hashlib.

Prints one line per case: table name (empty: common key), ident, text.
The cases of CryptageXml_test.cpp come from this script; run it again after
changing a case there."""

import hashlib
import struct

ALEA = "alea-7f3c"
CLE = "00112233445566778899AABBCCDDEEFF"


def rc4(cle: bytes, donnees: bytes) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + cle[i % len(cle)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    sortie = bytearray()
    for octet in donnees:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        sortie.append(octet ^ s[(s[i] + s[j]) % 256])
    return bytes(sortie)


def md5_hexa(texte: str) -> str:
    return hashlib.md5(texte.encode("utf-8")).hexdigest().upper()


def chiffrer(ident: int, table: str) -> str:
    if ident == 0:
        return "0"
    cle = bytes.fromhex(CLE)
    if table:
        cle = hashlib.md5((table + CLE).encode("utf-8")).digest()
    controle = md5_hexa(ALEA + str(ident) + table)[:4]
    return controle + rc4(cle, struct.pack("<I", ident)).hex().upper()


if __name__ == "__main__":
    for table, ident in [("", 1), ("", 12), ("", 4294967295), ("TXiCours", 12), ("TXiRessource", 12),
                         ("TXiRessource", 305419896), ("TXiÉlève", 7)]:
        print(f'{table!r}, {ident}, "{chiffrer(ident, table)}"')
