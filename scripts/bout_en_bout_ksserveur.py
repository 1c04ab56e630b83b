#!/usr/bin/env python3
"""KsServeur and two clients of its wire (client_ksserveur.py, no code of the program), end to end.

    bout_en_bout_ksserveur.py <KsServeur>

Starts KsServeur in a temporary folder on a free loopback port (found in what it prints), then:
- two clients connect, each with its own ident; the first fetches the proxies of the
  server-level list, which name the published base's service and the server's information;
- the first asks the published base before any login: KsServeur serving alone has none, and the
  refusal "Base publiée introuvable" comes back as the exception of the call;
- a call not allowed before a login (the server's information) is refused, and the connection
  goes on: the long processing the server answers itself is started, then stopped;
- SIGTERM: each client is told that the server stops (CM_DECONNEXION, cause 4), and the server
  ends with 0.
Bounded to 30 s; fails with what went wrong.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_ksserveur as ks  # noqa: E402

ISERVICE_INFOS_SERVEUR = uuid.UUID("DAED09E7-CC8A-4502-910F-23024219F3E0")
MDA_ARRET_FONCTION_SERVEUR = 4
BORNE = 30.0


def attendre_port(serveur, fin):
    while time.monotonic() < fin:
        ligne = serveur.stdout.readline()
        if not ligne:
            return None
        mots = ligne.split()
        if len(mots) == 3 and mots[:2] == ["KsServeur:", "TCP"]:
            return int(mots[2])
    return None


def verifier(condition, texte, erreurs):
    if not condition:
        erreurs.append(texte)


def scenario(port, erreurs):
    a = ks.ClientKs("127.0.0.1", port)
    b = ks.ClientKs("127.0.0.1", port)
    verifier(a.ident != 0 and b.ident != 0 and a.ident != b.ident, f"idents {a.idents} {b.idents}", erreurs)
    proxies = a.proxies_serveur()
    for service in (ks.ISERVICE_BASE_PUBLIEE, ISERVICE_INFOS_SERVEUR):
        verifier(service.bytes_le in proxies, f"{service} absent des proxies du serveur", erreurs)
    for client in (a, b):
        try:
            client.base_publiee()
            erreurs.append("une base publiée sans base ouverte")
        except ks.ExceptionDistante as e:
            verifier(e.message == "Base publiée introuvable", f"refus de la base publiée: {e}", erreurs)
    try:
        a.appeler(ks.CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_INFOS_SERVEUR, 3)
        erreurs.append("appel admis avant le login")
    except ks.ExceptionDistante:
        pass
    verifier(a.traitement_long(True, "bout en bout") is True, "traitement long non démarré", erreurs)
    verifier(a.traitement_long(False) is False, "traitement long non arrêté", erreurs)
    return a, b


def main():
    programme = sys.argv[1]
    debut = time.monotonic()
    fin = debut + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        env = dict(os.environ, HOME=racine, XDG_DATA_HOME=racine, XDG_RUNTIME_DIR=racine)
        serveur = subprocess.Popen([programme, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"],
                                   stdout=subprocess.PIPE, text=True, env=env)
        clients = []
        try:
            port = attendre_port(serveur, fin)
            if port is None:
                print("KsServeur n'a pas démarré")
                return 1
            clients = list(scenario(port, erreurs))
            serveur.send_signal(signal.SIGTERM)
            for client in clients:
                client.socket.settimeout(max(1.0, fin - time.monotonic()))
                try:
                    client.attendre(lambda o, p: o == ks.CM_DECONNEXION)
                except (ks.ErreurProtocole, OSError) as e:
                    erreurs.append(f"client {client.ident}: pas d'annonce de l'arrêt ({e})")
                verifier(client.deconnexions == [MDA_ARRET_FONCTION_SERVEUR],
                         f"client {client.ident}: annonces {client.deconnexions}", erreurs)
            code = serveur.wait(timeout=max(1.0, fin - time.monotonic()))
            verifier(code == 0, f"KsServeur a fini avec {code}", erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, OSError, subprocess.TimeoutExpired) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            for client in clients:
                client.fermer()
            if serveur.poll() is None:
                serveur.kill()
                serveur.wait()
    print(f"durée {time.monotonic() - debut:.1f} s")
    for erreur in erreurs:
        print("échec:", erreur)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
