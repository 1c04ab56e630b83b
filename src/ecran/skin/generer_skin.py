#!/usr/bin/env python3
"""Makes a skin folder (index.json, PNG pictures, style-sheet templates) from
the description of a skin (a JSON file beside its templates).

  generer_skin.py --description D.json --sortie FOLDER   writes the skin
  generer_skin.py --description D.json --liste           prints the files it writes

The description (every picture is drawn here, pixel by pixel, nothing blended
with magenta, so that recolouring and transparency land exactly):
  "jeu"       {"Light": "#RRGGBB", ...}: the tints the pictures are drawn in
              (the reference set), by the short names Light, Legere, Legere2,
              Claire, Moyen1, Moyen2, Foncee, Sombre.
  "feuilles"  {name: template file beside the description}.
  "images"    [{"nom": name, "taille": [w, h], "dessin": [operation...],
                "format": "png" (default) or "bmp"}]:
              pictures of their own (not tied to an object); "bmp" writes a
              24-bit bitmap, magenta kept where nothing is drawn.
  "objets"    [object...]. A description without "objets" is a set of
              pictures only: no index is written. An object (and each of its "parties"):
      "nom", "etirement", "client", "contenu", "police", "couleursTexte"
                  as in the index (couleursTexte may name tints);
      "taille"    [w, h] of one look;
      "etats"     the looks drawn, side by side (default normal, survol,
                  enfonce, inactif; "focus" too for tabs);
      "couleurs"  {alias: colour, or [colour per look in "etats" order]};
      "dessin"    [operation...] drawn for every look;
      "masque"    true: a mask picture "<nom>_mask" from the normal look
                  (black where it is drawn, white where it is magenta);
      "glyphes"   {"taille": [w, h], "couleurs": {...}, "dessins": [[operation...], ...]}:
                  a strip of glyphs drawn on magenta.
  An object's looks, its parts' looks and its glyphs share one picture named
  after the object, one row each.
Colours: a tint's short name, an alias, "magenta", "blanc", "noir" or "#RRGGBB".
Operations (coordinates in the look, inclusive sizes):
  ["rect", x, y, w, h, c]          fill
  ["cadre", x, y, w, h, c]         frame one pixel wide
  ["degrade", x, y, w, h, c1, c2]  vertical gradient, c1 at the top
  ["degradeH", x, y, w, h, c1, c2] horizontal gradient, c1 on the left
  ["ligne", x1, y1, x2, y2, c]     line (end points included)
  ["disque", cx, cy, r, c]         disc of the pixels whose centre is within r
  ["fleche", sens, x, y, w, h, c]  filled arrow pointing "gauche", "droite", "haut" or "bas"
  ["arrondi", r, c, coins]         the corners rounded with radius r: outside
                                   made magenta, the edge pixels inside in c
                                   (null: left as they are); coins among
                                   "1234" (top-left, top-right, bottom-right,
                                   bottom-left; default all)
  ["pixel", x, y, c]
"""

import argparse
import json
import os
import struct
import sys
import zlib

TEINTES = ["Light", "Legere", "Legere2", "Claire", "Moyen1", "Moyen2", "Foncee", "Sombre"]
ETATS_PAR_DEFAUT = ["normal", "survol", "enfonce", "inactif"]
MAGENTA = (255, 0, 255)


class ErreurDescription(Exception):
    pass


def rgb_de_texte(texte):
    if not (isinstance(texte, str) and len(texte) == 7 and texte[0] == "#"):
        raise ErreurDescription("couleur incorrecte : %r" % (texte,))
    return tuple(int(texte[i:i + 2], 16) for i in (1, 3, 5))


class Couleurs:
    def __init__(self, jeu):
        self.jeu = {nom: rgb_de_texte(jeu[nom]) for nom in TEINTES}

    def resoudre(self, nom, alias, index_etat):
        if isinstance(nom, list):
            nom = nom[index_etat]
        if nom in alias:
            valeur = alias[nom]
            if isinstance(valeur, list):
                valeur = valeur[index_etat]
            return self.resoudre(valeur, {}, index_etat)
        if nom in self.jeu:
            return self.jeu[nom]
        if nom == "magenta":
            return MAGENTA
        if nom == "blanc":
            return (255, 255, 255)
        if nom == "noir":
            return (0, 0, 0)
        return rgb_de_texte(nom)

    def texte(self, nom):
        """A colour of the index ("#RRGGBB")."""
        return "#%02X%02X%02X" % self.resoudre(nom, {}, 0)


class Image:
    def __init__(self, largeur, hauteur):
        self.largeur, self.hauteur = largeur, hauteur
        self.pixels = [[MAGENTA] * largeur for _ in range(hauteur)]

    def poser(self, x, y, c):
        if 0 <= x < self.largeur and 0 <= y < self.hauteur:
            self.pixels[y][x] = c

    def lire(self, x, y):
        return self.pixels[y][x]

    def bmp(self):
        """A 24-bit bitmap, rows bottom up, each padded to four bytes."""
        pas = (self.largeur * 3 + 3) // 4 * 4
        brut = b"".join(bytes(v for p in ligne for v in reversed(p)).ljust(pas, b"\x00")
                        for ligne in reversed(self.pixels))
        entete = struct.pack("<IiiHHIIiiII", 40, self.largeur, self.hauteur, 1, 24, 0, len(brut), 2835, 2835, 0, 0)
        return struct.pack("<2sIHHI", b"BM", 14 + len(entete) + len(brut), 0, 0, 14 + len(entete)) + entete + brut

    def png(self):
        brut = b"".join(b"\x00" + bytes(v for p in ligne for v in p) for ligne in self.pixels)

        def bloc(genre, donnees):
            return (struct.pack(">I", len(donnees)) + genre + donnees +
                    struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))

        entete = struct.pack(">IIBBBBB", self.largeur, self.hauteur, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) + bloc(b"IDAT", zlib.compress(brut, 9)) +
                bloc(b"IEND", b""))


def melange(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def dans_arrondi(x, y, largeur, hauteur, r, coins):
    """Whether (x, y) of a look of that size lies inside its rounded corners."""
    centres = {"1": (r - 0.5, r - 0.5, x < r and y < r),
               "2": (largeur - r - 0.5, r - 0.5, x >= largeur - r and y < r),
               "3": (largeur - r - 0.5, hauteur - r - 0.5, x >= largeur - r and y >= hauteur - r),
               "4": (r - 0.5, hauteur - r - 0.5, x < r and y >= hauteur - r)}
    for coin in coins:
        cx, cy, concerne = centres[coin]
        if concerne and (x + 0.5 - cx - 0.5) ** 2 + (y + 0.5 - cy - 0.5) ** 2 > (r - 0.25) ** 2:
            return False
    return True


def dessiner(image, ox, oy, largeur, hauteur, operations, couleurs, alias, index_etat):
    def c(nom):
        return couleurs.resoudre(nom, alias, index_etat)

    for op in operations:
        genre = op[0]
        if genre == "rect":
            x, y, w, h, coul = op[1:]
            for j in range(h):
                for i in range(w):
                    image.poser(ox + x + i, oy + y + j, c(coul))
        elif genre == "cadre":
            x, y, w, h, coul = op[1:]
            for i in range(w):
                image.poser(ox + x + i, oy + y, c(coul))
                image.poser(ox + x + i, oy + y + h - 1, c(coul))
            for j in range(h):
                image.poser(ox + x, oy + y + j, c(coul))
                image.poser(ox + x + w - 1, oy + y + j, c(coul))
        elif genre in ("degrade", "degradeH"):
            x, y, w, h, c1, c2 = op[1:]
            c1, c2 = c(c1), c(c2)
            for j in range(h):
                for i in range(w):
                    if genre == "degrade":
                        t = j / (h - 1) if h > 1 else 0
                    else:
                        t = i / (w - 1) if w > 1 else 0
                    image.poser(ox + x + i, oy + y + j, melange(c1, c2, t))
        elif genre == "ligne":
            x1, y1, x2, y2, coul = op[1:]
            pas = max(abs(x2 - x1), abs(y2 - y1), 1)
            for k in range(pas + 1):
                image.poser(ox + x1 + round((x2 - x1) * k / pas), oy + y1 + round((y2 - y1) * k / pas), c(coul))
        elif genre == "disque":
            cx, cy, r, coul = op[1:]
            for j in range(int(cy - r) - 1, int(cy + r) + 2):
                for i in range(int(cx - r) - 1, int(cx + r) + 2):
                    if (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                        image.poser(ox + i, oy + j, c(coul))
        elif genre == "fleche":
            sens, x, y, w, h, coul = op[1:]
            for j in range(h):
                for i in range(w):
                    if sens in ("gauche", "droite"):
                        # the tip on one side, the base on the other
                        u = i if sens == "droite" else w - 1 - i
                        demi = (h - 1) / 2
                        dedans = abs(j - demi) <= demi * (1 - u / max(w - 1, 1)) + 0.01
                    else:
                        u = j if sens == "bas" else h - 1 - j
                        demi = (w - 1) / 2
                        dedans = abs(i - demi) <= demi * (1 - u / max(h - 1, 1)) + 0.01
                    if dedans:
                        image.poser(ox + x + i, oy + y + j, c(coul))
        elif genre == "arrondi":
            r, coul = op[1], op[2]
            coins = op[3] if len(op) > 3 else "1234"
            dedans = [[dans_arrondi(i, j, largeur, hauteur, r, coins) for i in range(largeur)] for j in range(hauteur)]
            for j in range(hauteur):
                for i in range(largeur):
                    if not dedans[j][i]:
                        image.poser(ox + i, oy + j, MAGENTA)
                    elif coul is not None:
                        bord = any(not (0 <= i + di < largeur and 0 <= j + dj < hauteur) or not dedans[j + dj][i + di]
                                   for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                        if bord:
                            image.poser(ox + i, oy + j, c(coul))
        elif genre == "pixel":
            x, y, coul = op[1:]
            image.poser(ox + x, oy + y, c(coul))
        else:
            raise ErreurDescription("opération inconnue : %r" % (genre,))


class Generateur:
    def __init__(self, description):
        self.description = description
        self.couleurs = Couleurs(description["jeu"])
        self.images = []   # (file name, Image)
        self.objets = []

    def nouvelle_image(self, nom, largeur, hauteur, format_image="png"):
        image = Image(largeur, hauteur)
        self.images.append((nom + "." + format_image, image))
        return len(self.images) - 1, image

    def entree_partie(self, partie, numero_image, oy, image):
        """Draws the looks of a part on row oy of image; answers its index entry."""
        largeur, hauteur = partie["taille"]
        etats = partie.get("etats", ETATS_PAR_DEFAUT)
        alias = partie.get("couleurs", {})
        entree = {"nom": partie["nom"], "image": numero_image}
        for index, etat in enumerate(etats):
            ox = index * largeur
            dessiner(image, ox, oy, largeur, hauteur, partie.get("dessin", []), self.couleurs, alias, index)
            entree[etat] = [ox, oy, largeur, hauteur]
        for cle in ("etirement", "client", "contenu", "police"):
            if cle in partie:
                entree[cle] = partie[cle]
        if "couleursTexte" in partie:
            entree["couleursTexte"] = {etat: self.couleurs.texte(c) for etat, c in partie["couleursTexte"].items()}
        return entree

    @staticmethod
    def rangees(objet):
        """The rows of an object's picture: (width, height) of each."""
        rangees = [(objet["taille"][0] * len(objet.get("etats", ETATS_PAR_DEFAUT)), objet["taille"][1])]
        for partie in objet.get("parties", []):
            rangees.append((partie["taille"][0] * len(partie.get("etats", ETATS_PAR_DEFAUT)), partie["taille"][1]))
        if "glyphes" in objet:
            g = objet["glyphes"]
            rangees.append((g["taille"][0] * len(g["dessins"]), g["taille"][1]))
        return rangees

    def generer(self):
        for propre in self.description.get("images", []):
            _, image = self.nouvelle_image(propre["nom"], *propre["taille"], format_image=format_de(propre))
            dessiner(image, 0, 0, propre["taille"][0], propre["taille"][1], propre.get("dessin", []), self.couleurs,
                     propre.get("couleurs", {}), 0)
        for objet in self.description.get("objets", []):
            rangees = self.rangees(objet)
            numero, image = self.nouvelle_image(objet["nom"], max(w for w, _ in rangees), sum(h for _, h in rangees))
            entree = self.entree_partie(objet, numero, 0, image)
            oy = rangees[0][1]
            parties = []
            for partie in objet.get("parties", []):
                parties.append(self.entree_partie(partie, numero, oy, image))
                oy += partie["taille"][1]
            if "glyphes" in objet:
                g = objet["glyphes"]
                gl, gh = g["taille"]
                for index, operations in enumerate(g["dessins"]):
                    dessiner(image, index * gl, oy, gl, gh, operations, self.couleurs, g.get("couleurs", {}), 0)
                entree["glyphes"] = {"image": numero, "rect": [0, oy, gl * len(g["dessins"]), gh],
                                     "nombre": len(g["dessins"])}
            if parties:
                entree["parties"] = parties
            if objet.get("masque"):
                largeur, hauteur = objet["taille"]
                numero_masque, masque = self.nouvelle_image(objet["nom"] + "_mask", largeur, hauteur)
                for j in range(hauteur):
                    for i in range(largeur):
                        masque.poser(i, j, (255, 255, 255) if image.lire(i, j) == MAGENTA else (0, 0, 0))
                entree["masque"] = {"image": numero_masque, "rect": [0, 0, largeur, hauteur]}
            self.objets.append(entree)

    def index(self):
        return {"images": [nom for nom, _ in self.images], "objets": self.objets,
                "feuilles": self.description.get("feuilles", {})}


def format_de(image):
    """The file format of one of the pictures of their own."""
    format_image = image.get("format", "png")
    if format_image not in ("png", "bmp"):
        raise ErreurDescription("format inconnu : %r" % (format_image,))
    return format_image


def fichiers(description):
    """The files a skin folder holds."""
    noms = ["index.json"] if "objets" in description else []
    noms += [image["nom"] + "." + format_de(image) for image in description.get("images", [])]
    for objet in description.get("objets", []):
        noms.append(objet["nom"] + ".png")
        if objet.get("masque"):
            noms.append(objet["nom"] + "_mask.png")
    noms += list(description.get("feuilles", {}).values())
    return noms


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--description", required=True)
    arguments.add_argument("--sortie")
    arguments.add_argument("--liste", action="store_true")
    options = arguments.parse_args()
    with open(options.description, encoding="utf-8") as f:
        description = json.load(f)
    if options.liste:
        try:
            print(";".join(fichiers(description)))
        except ErreurDescription as erreur:
            print("%s: %s" % (options.description, erreur), file=sys.stderr)
            return 1
        return 0
    generateur = Generateur(description)
    try:
        generateur.generer()
    except (ErreurDescription, KeyError, ValueError, IndexError) as erreur:
        print("%s: %s" % (options.description, erreur), file=sys.stderr)
        return 1
    os.makedirs(options.sortie, exist_ok=True)
    for nom, image in generateur.images:
        with open(os.path.join(options.sortie, nom), "wb") as f:
            f.write(image.bmp() if nom.endswith(".bmp") else image.png())
    dossier = os.path.dirname(os.path.abspath(options.description))
    for fichier in description.get("feuilles", {}).values():
        with open(os.path.join(dossier, fichier), encoding="utf-8") as source:
            texte = source.read()
        with open(os.path.join(options.sortie, fichier), "w", encoding="utf-8") as cible:
            cible.write(texte)
    if "objets" not in description:
        return 0
    # The index last: its date says the folder is whole.
    with open(os.path.join(options.sortie, "index.json"), "w", encoding="utf-8") as f:
        json.dump(generateur.index(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
