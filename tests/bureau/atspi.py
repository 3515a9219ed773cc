# SPDX-License-Identifier: MIT
# The game as a screen reader sees it, through the real accessibility bus:
# the ten pieces are push buttons named "Pièce A" to "Pièce J" in a group
# "Plateau", described by their cells; pressing one plays it, and the board
# log "Journal" shows the move.
import sys
import time

import pyatspi


def echoue(message):
    print("ÉCHEC (atspi) : " + message, file=sys.stderr)
    sys.exit(1)


def noeuds(racine):
    pile = [racine]
    while pile:
        n = pile.pop()
        if n is None:
            continue
        yield n
        pile.extend(n[i] for i in range(n.childCount))


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name in ("vorel", "net.vorel.vorel"):
                return app
        time.sleep(0.1)
    echoue("le jeu n'apparaît pas sur le bus d'accessibilité")


def attend(condition, quoi):
    for _ in range(100):
        if condition():
            return
        time.sleep(0.1)
    echoue(quoi)


app = application()
tous = list(noeuds(app))
plateaux = [n for n in tous if n.name == "Plateau"]
if len(plateaux) != 1:
    echoue("pas de groupe « Plateau »")
plateau = plateaux[0]
if plateau.getRole() not in (pyatspi.ROLE_GROUPING, pyatspi.ROLE_PANEL):
    echoue("« Plateau » a le rôle " + plateau.getRoleName())
boutons = [n for n in noeuds(plateau) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
noms = [b.name for b in boutons]
if sorted(noms) != ["Pièce " + l for l in "ABCDEFGHIJ"]:
    echoue("boutons du plateau : %r" % noms)
pieces = {b.name[-1]: b for b in boutons}
attendues = {"A": "verticale, colonne 1, lignes 1 et 2", "B": "carré, colonnes 2 et 3, lignes 1 et 2",
             "E": "horizontale, colonnes 2 et 3, ligne 3", "I": "petite, colonne 1, ligne 5"}
for lettre, description in attendues.items():
    if pieces[lettre].description != description:
        echoue("%s décrite « %s »" % (lettre, pieces[lettre].description))

journaux = [n for n in tous if n.name == "Journal" and n.getRole() == pyatspi.ROLE_TEXT]
if len(journaux) != 1:
    echoue("pas de texte « Journal »")
texte = journaux[0].queryText()


def lignes():
    return texte.getText(0, -1).replace("\u2029", "\n").replace("\u2028", "\n").split("\n")


avant = lignes()
if avant[:1] != ["Solution"]:
    echoue("journal au départ : %r" % avant)

action = pieces["I"].queryAction()
noms_actions = [action.getName(i) for i in range(action.nActions)]
if "Press" not in noms_actions:
    echoue("actions de la pièce I : %r" % noms_actions)
action.doAction(noms_actions.index("Press"))

image = ["ABBC", "ABBC", "DEEF", "DGHF", "*I*J", ""]
attend(lambda: lignes()[-6:] == image, "journal après la pièce I : %r" % lignes()[-8:])
attend(lambda: pieces["I"].description == "petite, colonne 2, ligne 5",
       "I décrite « %s » après son coup" % pieces["I"].description)
print("ok : dix boutons, la pièce I pressée par le bus d'accessibilité")
