#!/usr/bin/env python3
"""A base file of an earlier version and another extension, named by the planning's row, served by
KsServeur under its new-format name: the test controller, KsServeur and a client of the wire
(client_ksserveur.py, no code of the program), three processes on loopback.

    bout_en_bout_conversion.py <KsServeur> <ControleurEssai>

In a temporary folder:
- the test controller starts with a base file of data version 12.0.1.0 (an earlier version than
  KsServeur's 12.0.2.7) named "plannings/Essai.ksb", which the planning's row names;
- KsServeur starts as the planning's service: it reads that file, converts it and saves it under
  its new-format name beside it, "plannings/Essai.kal" (no file of that name existed: the server
  never writes over one), and puts it into service;
- a client logs in as the administrator and downloads the published base: its description names
  "Essai.kal", its bytes are that file's; the file read is left as it was;
- SIGTERM ends KsServeur with 0, then the controller.
Bounded to 30 s; fails with what went wrong.
"""
import hashlib
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_ksserveur as ks  # noqa: E402

PLANNING = "{B0E7A1C4-5D2F-4E8B-9A36-0C1D2E3F4A5B}"
BORNE = 30.0


def attendre_port(processus, prefixe, fin):
    """The port of the line '<prefixe> TCP <port>' the process prints (None if it ends first)."""
    while time.monotonic() < fin:
        ligne = processus.stdout.readline()
        if not ligne:
            return None
        mots = ligne.split()
        if len(mots) == 3 and mots[:2] == [prefixe, "TCP"]:
            return int(mots[2])
    return None


def vider_sortie(processus):
    threading.Thread(target=lambda: processus.stdout.read(), daemon=True).start()


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def client_en_service(port, fin):
    """A client of KsServeur once its base is in service."""
    derniere = None
    while time.monotonic() < fin:
        client = None
        try:
            client = ks.ClientKs("127.0.0.1", port, delai=max(0.5, min(5.0, fin - time.monotonic())))
            client.base_publiee()
            return client
        except (ks.ErreurProtocole, ks.ExceptionDistante, OSError) as e:
            derniere = e
            if client:
                client.fermer()
        time.sleep(0.1)
    raise ks.ErreurProtocole(f"base jamais en service ({derniere})")


def main():
    programme, controleur_programme = sys.argv[1], sys.argv[2]
    fin = time.monotonic() + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        env = dict(os.environ, HOME=racine, XDG_DATA_HOME=os.path.join(racine, "donnees"),
                   XDG_CONFIG_HOME=os.path.join(racine, "config"), XDG_RUNTIME_DIR=racine)
        ancien = os.path.join(racine, "essai", "plannings", "Essai.ksb")
        nouveau = os.path.join(racine, "essai", "plannings", "Essai.kal")
        processus = []
        client = None
        try:
            controleur = subprocess.Popen([controleur_programme, os.path.join(racine, "essai"), PLANNING,
                                           "12.0.1.0", "Essai.ksb"], stdout=subprocess.PIPE, text=True, env=env)
            processus.append(controleur)
            if attendre_port(controleur, "ControleurEssai:", fin) is None:
                print("le contrôleur d'essai n'a pas démarré")
                return 1
            vider_sortie(controleur)
            if not os.path.exists(ancien) or os.path.exists(nouveau):
                print("fichier de départ absent, ou nouveau fichier déjà là")
                return 1
            avant = empreinte(ancien)
            serveur = subprocess.Popen([programme, "-Serveur", PLANNING, "-svc", "-PortTcp", "0",
                                        "-AdresseTcp", "127.0.0.1"], stdout=subprocess.PIPE, text=True, env=env)
            processus.append(serveur)
            port = attendre_port(serveur, "KsServeur:", fin)
            if port is None:
                print("KsServeur n'a pas démarré")
                return 1
            vider_sortie(serveur)
            client = client_en_service(port, fin)
            if not os.path.exists(nouveau):
                erreurs.append("fichier au nouveau format absent")
            if empreinte(ancien) != avant:
                erreurs.append("fichier d'origine modifié")
            statut = client.loguer("", "", "admin", "Secret!", ks.DEMANDE_MODIF)
            if statut != ks.AUTORISE_MODIF:
                erreurs.append(f"statut accordé {statut}")
            else:
                nom_base, partiel, flux = client.telecharger_base_publiee()
                nom_flux, contenu = ks.ClientKs.lire_flux_base(flux)
                if nom_base != nouveau or nom_flux != nouveau or partiel:
                    erreurs.append(f"base servie {nom_base} ({nom_flux}), partiel {partiel}")
                elif hashlib.sha256(contenu).hexdigest() != empreinte(nouveau):
                    erreurs.append("base servie autre que le fichier au nouveau format")
            client.fermer()
            client = None
            for p, nom in ((serveur, "KsServeur"), (controleur, "le contrôleur d'essai")):
                p.send_signal(signal.SIGTERM)
                code = p.wait(timeout=max(1.0, fin - time.monotonic()))
                if code != 0:
                    erreurs.append(f"{nom} a fini avec {code}")
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.TimeoutExpired) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            if client:
                client.fermer()
            for p in reversed(processus):
                if p.poll() is None:
                    p.kill()
                    p.wait()
    for erreur in erreurs:
        print("échec:", erreur)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
