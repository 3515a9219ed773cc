# SPDX-License-Identifier: MIT
# The game as a screen reader sees it, through the real accessibility bus:
# the ten pieces are push buttons named "Pièce A" to "Pièce J" in a group
# "Plateau", described by their cells; pressing one plays it, and the board
# log "Journal" shows the move. A press returns at once, its prompt is
# answered by the arrows and says so; the hidden "Joue Solution" is not on
# the bus; Ctrl+Z and Ctrl+Shift+Z act while the log has the keyboard. Keys
# are real ones, sent through XTEST (xdotool).
import subprocess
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

caches = [n for n in noeuds(app) if n.name == "Joue Solution"]
if caches:
    echoue("« Joue Solution », jamais montré, est sur le bus (%s)" % caches[0].getRoleName())

invites = [n for n in tous if n.name.startswith("Cliquez sur la destination")]
if len(invites) != 1:
    echoue("pas d'invite « Cliquez sur la destination »")
invite = invites[0]
for mot in ("flèches", "Échap"):
    if mot not in invite.name:
        echoue("l'invite ne parle pas de « %s » : « %s »" % (mot, invite.name))


def montree(n):
    return n.getState().contains(pyatspi.STATE_SHOWING)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


fenetre = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vorel$"], check=True,
                         capture_output=True, text=True).stdout.split()[0]
xdotool("windowfocus", "--sync", fenetre)


def colonne(n):
    return lambda: pieces["I"].description == "petite, colonne %d, ligne 5" % n


# I can now go back left or further right: the prompt. The press returns
# before it is over, and the arrow answers it, the focus left on "RAZ".
debut = time.monotonic()
action.doAction(noms_actions.index("Press"))
duree = time.monotonic() - debut
print("pression de I rendue en %.0f ms" % (duree * 1000))
if not colonne(2)():
    echoue("I a bougé avant la fin de sa pression")
attend(lambda: montree(invite), "l'invite ne s'est pas ouverte après la pression de I")
xdotool("key", "Left")
attend(colonne(1), "I décrite « %s » après la flèche gauche" % pieces["I"].description)
attend(lambda: not montree(invite), "l'invite est restée")

# Tab once from "RAZ": the log has the keyboard; the game's keys still act.
xdotool("key", "Tab")
attend(lambda: journaux[0].getState().contains(pyatspi.STATE_FOCUSED), "le journal n'a pas le clavier")
xdotool("key", "ctrl+z")
attend(colonne(2), "Ctrl+Z depuis le journal : I décrite « %s »" % pieces["I"].description)
xdotool("key", "ctrl+shift+z")
attend(colonne(1), "Ctrl+Maj+Z depuis le journal : I décrite « %s »" % pieces["I"].description)
print("ok : dix boutons, la pièce I pressée par le bus d'accessibilité, son invite "
      "au clavier, Ctrl+Z et Ctrl+Maj+Z depuis le journal")

# The board's group tells the distance to the exit (I is home again).
if plateau.description != "Sortie en 116 coups":
    echoue("« Plateau » décrit « %s » au départ" % plateau.description)

# H from "Solveur", in steps said by an alert: the distance, then the
# piece, the board taking the keyboard, then its way; Enter then plays the
# hinted piece, and the description follows.
xdotool("key", "Tab")
attend(lambda: any(n.name == "Solveur" and n.getState().contains(pyatspi.STATE_FOCUSED) for n in noeuds(app)),
       "« Solveur » n'a pas le clavier")


def alertes():
    return [n for n in noeuds(app) if n.getRole() == pyatspi.ROLE_ALERT and montree(n)]


xdotool("key", "h")
attend(lambda: [a.name.split(" : ")[-1] for a in alertes()] == ["sortie en 116 coups"],
       "H : alertes %r" % [a.name for a in alertes()])
xdotool("key", "h")
attend(lambda: plateau.getState().contains(pyatspi.STATE_FOCUSED), "H, H : le plateau n'a pas le clavier")
xdotool("key", "h")
phrase = "Indice : pièce I vers la droite"
attend(lambda: [a.name for a in alertes()] == [phrase], "H : alertes %r" % [a.name for a in alertes()])
xdotool("key", "Return")
attend(colonne(2), "Entrée après H : I décrite « %s »" % pieces["I"].description)
attend(lambda: plateau.description == "Sortie en 115 coups",
       "« Plateau » décrit « %s » après le coup de I" % plateau.description)
print("ok : H donne l'indice par une alerte, le plateau décrit par sa distance")
