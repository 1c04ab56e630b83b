#!/usr/bin/env python3
"""KsControleur's first start, as a user or a service manager starts it: where the supervisor's
first password comes from, and the starts it refuses. Each case in a temporary data root of its
own; the client of the wire (client_ksserveur.py) logs in to the controller as SPR.

    premier_demarrage_controleur.py <KsControleur>

- a password file readable by others (0644) is refused: status 1, the reason said, no users base;
- the file (0600): SPR logs in with its first line; a second start does not read it any more;
- the systemd credential "mot-de-passe-initial" (the file in $CREDENTIALS_DIRECTORY): SPR logs in
  with it;
- a terminal (a pseudo-terminal as input and error output): the password typed twice; two
  different entries three times refuse the start;
- neither file nor terminal: a password is drawn, shown once on the standard output, SPR logs in
  with it, and no file of the data root holds it; the same with the standard output being the
  system journal (JOURNAL_STREAM names it): refused, nothing drawn;
- a users base that does not read stops the start (status 1), the file kept as it was;
- a port another program holds: status 1, the reason said; an unknown switch: status 2.
Bounded to 50 s; fails with what went wrong.
"""
import os
import pty
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_ksserveur as ks  # noqa: E402

BORNE = 50.0
TIRE = re.compile(r"mot de passe initial de SPR \(affiché une seule fois, notez-le\) : (\S+)")


def environnement(racine, **autres):
    env = dict(os.environ, HOME=racine, XDG_DATA_HOME=os.path.join(racine, "donnees"),
               XDG_CONFIG_HOME=os.path.join(racine, "config"), XDG_RUNTIME_DIR=racine)
    env.pop("JOURNAL_STREAM", None)
    env.pop("CREDENTIALS_DIRECTORY", None)
    env.update(autres)
    return env


def ecrire(chemin, texte, mode):
    descripteur = os.open(chemin, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, mode)
    with os.fdopen(descripteur, "w", encoding="utf-8") as f:
        f.write(texte)
    os.chmod(chemin, mode)


def fichiers(racine):
    for dossier, _, noms in os.walk(racine):
        for nom in noms:
            yield os.path.join(dossier, nom)


def profils(racine):
    return [f for f in fichiers(racine) if f.endswith(".profils")]


class Controleur:
    """One KsControleur started in `racine`; its output read as it comes."""

    def __init__(self, programme, racine, arguments=(), env=None, entree=subprocess.DEVNULL, erreur=subprocess.PIPE):
        self.processus = subprocess.Popen([programme, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1", *arguments],
                                          stdin=entree, stdout=subprocess.PIPE, stderr=erreur, text=True,
                                          env=env or environnement(racine))
        self.lignes = []
        self.port = None

    def attendre_port(self, fin):
        while time.monotonic() < fin:
            ligne = self.processus.stdout.readline()
            if not ligne:
                return None
            self.lignes.append(ligne)
            mots = ligne.split()
            if len(mots) == 3 and mots[:2] == ["KsControleur:", "TCP"]:
                self.port = int(mots[2])
                return self.port
        return None

    def fin(self, fin):
        """Waits for its end (it ended by itself): (status, output, error output)."""
        sortie, erreur = self.processus.communicate(timeout=max(1.0, fin - time.monotonic()))
        return self.processus.returncode, "".join(self.lignes) + (sortie or ""), erreur or ""

    def arreter(self, fin):
        self.processus.send_signal(signal.SIGTERM)
        return self.fin(fin)[0]

    def tuer(self):
        if self.processus.poll() is None:
            self.processus.kill()
            self.processus.wait()


def login_spr(port, mot_de_passe):
    client = ks.ClientKs("127.0.0.1", port)
    try:
        return client.loguer("", "", "SPR", mot_de_passe, ks.DEMANDE_MODIF) == ks.AUTORISE_MODIF
    except ks.ErreurLogin:
        return False
    finally:
        client.fermer()


def verifier(condition, texte, erreurs):
    if not condition:
        erreurs.append(texte)


def cas_fichier(programme, fin, erreurs):
    with tempfile.TemporaryDirectory() as racine:
        fichier = os.path.join(racine, "mdp")
        ecrire(fichier, "Lisible-par-tous\n", 0o644)
        c = Controleur(programme, racine, ["--mot-de-passe-initial", fichier])
        code, sortie, erreur = c.fin(fin)
        verifier(code == 1 and "0600" in erreur and fichier in erreur, f"fichier 0644: {code} {erreur}", erreurs)
        verifier(not profils(racine), "base des utilisateurs faite malgré le fichier refusé", erreurs)
        ecrire(fichier, "Lisible-par-moi 1\nautre ligne\n", 0o600)
        c = Controleur(programme, racine, ["--mot-de-passe-initial", fichier])
        try:
            if c.attendre_port(fin) is None:
                erreurs.append(f"fichier 0600: pas démarré {c.fin(fin)}")
                return
            verifier(login_spr(c.port, "Lisible-par-moi 1"), "fichier 0600: login de SPR refusé", erreurs)
            verifier(c.arreter(fin) == 0, "fichier 0600: arrêt", erreurs)
            verifier(all(os.stat(f).st_mode & 0o077 == 0 for f in profils(racine)), "base lisible par d'autres", erreurs)
            # A second start keeps the password: the file is not read any more.
            os.remove(fichier)
            c = Controleur(programme, racine)
            if c.attendre_port(fin) is None:
                erreurs.append("second démarrage")
                return
            verifier(login_spr(c.port, "Lisible-par-moi 1"), "second démarrage: mot de passe perdu", erreurs)
            verifier(not login_spr(c.port, ""), "second démarrage: mot de passe vide accepté", erreurs)
            verifier(c.arreter(fin) == 0, "second démarrage: arrêt", erreurs)
        finally:
            c.tuer()


def cas_credential(programme, fin, erreurs):
    with tempfile.TemporaryDirectory() as racine:
        dossier = os.path.join(racine, "credentials")
        os.mkdir(dossier, 0o700)
        ecrire(os.path.join(dossier, "mot-de-passe-initial"), "Du-service\n", 0o400)
        c = Controleur(programme, racine, ["-svc"], env=environnement(racine, CREDENTIALS_DIRECTORY=dossier))
        try:
            if c.attendre_port(fin) is None:
                erreurs.append(f"credential: pas démarré {c.fin(fin)}")
                return
            verifier(login_spr(c.port, "Du-service"), "credential: login de SPR refusé", erreurs)
            verifier(c.arreter(fin) == 0, "credential: arrêt", erreurs)
        finally:
            c.tuer()


def cas_terminal(programme, fin, erreurs, saisies, attendu):
    """The password typed on a pseudo-terminal: the entries written as the prompts come."""
    with tempfile.TemporaryDirectory() as racine:
        maitre, esclave = pty.openpty()
        c = Controleur(programme, racine, entree=esclave, erreur=esclave)
        os.close(esclave)
        try:
            lu = b""
            for saisie in saisies:
                while lu.count(b" : ") < 1 and time.monotonic() < fin:
                    if select.select([maitre], [], [], max(0.0, fin - time.monotonic()))[0]:
                        lu += os.read(maitre, 1024)
                if b" : " not in lu:
                    erreurs.append(f"terminal: question jamais posée ({lu!r})")
                    return
                lu = lu[lu.index(b" : ") + 3:]
                os.write(maitre, saisie.encode("utf-8") + b"\n")
            if attendu is None:
                code, _, _ = c.fin(fin)
                verifier(code == 1, f"saisies différentes: statut {code}", erreurs)
                verifier(not profils(racine), "saisies différentes: base faite", erreurs)
                return
            if c.attendre_port(fin) is None:
                erreurs.append("terminal: pas démarré")
                return
            verifier(login_spr(c.port, attendu), "terminal: login de SPR refusé", erreurs)
            verifier(c.arreter(fin) == 0, "terminal: arrêt", erreurs)
        finally:
            os.close(maitre)
            c.tuer()


def cas_tirage(programme, fin, erreurs):
    with tempfile.TemporaryDirectory() as racine:
        c = Controleur(programme, racine)
        try:
            if c.attendre_port(fin) is None:
                erreurs.append(f"tirage: pas démarré {c.fin(fin)}")
                return
            sortie = "".join(c.lignes)
            tires = TIRE.findall(sortie)
            verifier(len(tires) == 1 and len(tires[0]) == 20, f"tirage: {sortie}", erreurs)
            if len(tires) != 1:
                return
            tire = tires[0]
            verifier(login_spr(c.port, tire), "tirage: login de SPR refusé", erreurs)
            verifier(c.arreter(fin) == 0, "tirage: arrêt", erreurs)
            # Written nowhere: no file of the data root holds it.
            for f in fichiers(racine):
                with open(f, "rb") as lecteur:
                    octets = lecteur.read()
                verifier(tire.encode("utf-8") not in octets and tire.encode("utf-16-le") not in octets,
                         f"tirage: le mot de passe est dans {f}", erreurs)
        finally:
            c.tuer()
    with tempfile.TemporaryDirectory() as racine:
        # The standard output is the journal: JOURNAL_STREAM names the pipe the test reads.
        lecture, ecriture = os.pipe()
        etat = os.fstat(ecriture)
        c = subprocess.Popen([programme, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"], stdin=subprocess.DEVNULL,
                             stdout=ecriture, stderr=subprocess.PIPE, text=True,
                             env=environnement(racine, JOURNAL_STREAM=f"{etat.st_dev}:{etat.st_ino}"))
        os.close(ecriture)
        try:
            _, erreur = c.communicate(timeout=max(1.0, fin - time.monotonic()))
            sortie = os.read(lecture, 65536).decode("utf-8", "replace")
            verifier(c.returncode == 1 and "journal" in erreur and not TIRE.search(sortie),
                     f"journal: {c.returncode} {sortie} {erreur}", erreurs)
            verifier(not profils(racine), "journal: base faite", erreurs)
        finally:
            os.close(lecture)
            if c.poll() is None:
                c.kill()
                c.wait()


def cas_refus(programme, fin, erreurs):
    with tempfile.TemporaryDirectory() as racine:
        fichier = os.path.join(racine, "mdp")
        ecrire(fichier, "Mot-de-passe\n", 0o600)
        c = Controleur(programme, racine, ["--mot-de-passe-initial", fichier])
        try:
            if c.attendre_port(fin) is None:
                erreurs.append("refus: pas démarré")
                return
            verifier(c.arreter(fin) == 0, "refus: arrêt", erreurs)
        finally:
            c.tuer()
        # The users base that does not read: the start stops, the file stays as it is.
        (chemin,) = profils(racine)
        ecrire(chemin, "ceci n'est pas une base des utilisateurs", 0o600)
        code, _, erreur = Controleur(programme, racine).fin(fin)
        with open(chemin, encoding="utf-8") as f:
            verifier(code == 1 and f.read() == "ceci n'est pas une base des utilisateurs",
                     f"base illisible: {code} {erreur}", erreurs)
        verifier(len(profils(racine)) == 1, "base illisible mise de côté ou remplacée", erreurs)
        # A port another program holds.
        occupe = socket.socket()
        occupe.bind(("127.0.0.1", 0))
        occupe.listen()
        try:
            c = subprocess.run([programme, "-PortTcp", str(occupe.getsockname()[1]), "-AdresseTcp", "127.0.0.1",
                                "--mot-de-passe-initial", fichier], stdin=subprocess.DEVNULL, capture_output=True,
                               text=True, env=environnement(os.path.join(racine, "autre")),
                               timeout=max(1.0, fin - time.monotonic()))
            verifier(c.returncode == 1 and str(occupe.getsockname()[1]) in c.stderr,
                     f"port pris: {c.returncode} {c.stderr}", erreurs)
        finally:
            occupe.close()
        c = subprocess.run([programme, "-Inconnu"], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                           env=environnement(racine), timeout=max(1.0, fin - time.monotonic()))
        verifier(c.returncode == 2 and "usage" in c.stderr, f"commutateur inconnu: {c.returncode} {c.stderr}", erreurs)


def main():
    programme = sys.argv[1]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    try:
        cas_fichier(programme, fin, erreurs)
        cas_credential(programme, fin, erreurs)
        cas_terminal(programme, fin, erreurs, ["Au-clavier", "Au-clavier"], "Au-clavier")
        cas_terminal(programme, fin, erreurs, ["un", "deux", "trois", "quatre", "cinq", "six"], None)
        cas_tirage(programme, fin, erreurs)
        cas_refus(programme, fin, erreurs)
    except (ks.ErreurProtocole, OSError, subprocess.TimeoutExpired, ValueError) as e:
        erreurs.append(f"{type(e).__name__}: {e}")
    print(f"durée {time.monotonic() - debut:.1f} s")
    for erreur in erreurs:
        print("échec:", erreur)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
