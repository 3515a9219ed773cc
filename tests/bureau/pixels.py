# SPDX-License-Identifier: MIT
# Colours of points of a virtual X server's screen, read from the frame
# buffer file Xvfb keeps with -fbdir (an XWD image, always current).
# Usage: pixels.py FICHIER X,Y... ; prints one RRGGBB per point.
import struct
import sys


def lit(chemin, points):
    with open(chemin, "rb") as f:
        donnees = f.read()
    champs = struct.unpack(">25I", donnees[:100])
    taille_entete, largeur, hauteur = champs[0], champs[4], champs[5]
    ordre, bits, ligne, ncouleurs = champs[7], champs[11], champs[12], champs[19]
    if bits != 32:
        sys.exit("pixels.py : %d bits par pixel, 32 attendus" % bits)
    debut = taille_entete + 12 * ncouleurs
    couleurs = []
    for x, y in points:
        if not (0 <= x < largeur and 0 <= y < hauteur):
            sys.exit("pixels.py : (%d, %d) hors de l'écran" % (x, y))
        o = debut + y * ligne + 4 * x
        octets = donnees[o:o + 4]
        valeur = struct.unpack("<I" if ordre == 0 else ">I", octets)[0]
        couleurs.append("%06x" % (valeur & 0xFFFFFF))
    return couleurs


if __name__ == "__main__":
    points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[2:]]
    print(" ".join(lit(sys.argv[1], points)))
