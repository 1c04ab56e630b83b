#!/usr/bin/env python3
"""The load test of KsServeur's TCP listening: KsServeur and KsClientCharge as two processes.

    charge_ksserveur.py <KsServeur> <KsClientCharge> <connections> <orders> <network orders>

Starts KsServeur on a free loopback port, runs the load program against it (idents, host
descriptors, synchronous long-processing requests, network orders awaiting answers: orders the
server does not serve, and remote calls its server object runs before a login), then
stops the server with SIGTERM once the load program is ready. Fails unless every count is
complete, the idents are distinct, each connection was told once that the server stops
(CM_DECONNEXION, cause 4), and the server ended with 0 within 20 s of the signal (a hang
waits out the 30 s bound; the sanitised build's exit, its leak scan included, took 7.4 s on a
machine loaded twice over).
"""
import os
import signal
import subprocess
import sys
import tempfile
import time


def main():
    serveur_programme, client_programme, connexions, ordres, ordres_reseau = sys.argv[1:6]
    with tempfile.TemporaryDirectory() as racine:
        # The program's own files go to a folder of this run.
        env = dict(os.environ, HOME=racine, XDG_DATA_HOME=racine, XDG_RUNTIME_DIR=racine)
        # Black-list off (level 1): the load connections all come from one
        # address and never log in, which the default level refuses after 15.
        serveur = subprocess.Popen([serveur_programme, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1",
                                    "-NiveauSecurite", "1"],
                                   stdout=subprocess.PIPE, text=True, env=env)
        client = None
        try:
            port = None
            for _ in range(20):
                ligne = serveur.stdout.readline()
                if not ligne:
                    break
                mots = ligne.split()
                if len(mots) == 3 and mots[:2] == ["KsServeur:", "TCP"]:
                    port = mots[2]
                    break
            if port is None:
                print("KsServeur n'a pas démarré")
                return 1
            debut = time.monotonic()
            client = subprocess.Popen([client_programme, "127.0.0.1", port, connexions, ordres, "60000",
                                       ordres_reseau], stdout=subprocess.PIPE, text=True)
            pret = client.stdout.readline().strip()
            print(pret, f"({time.monotonic() - debut:.1f} s)")
            signal_envoye = time.monotonic()
            serveur.send_signal(signal.SIGTERM)
            code_serveur = serveur.wait(timeout=30)
            duree_arret = time.monotonic() - signal_envoye
            fin = client.stdout.readline().strip()
            code_client = client.wait(timeout=60)
            print(fin)
            print(f"arrêt du serveur en {duree_arret:.2f} s, code {code_serveur}; client code {code_client}")
        finally:
            for processus in (client, serveur):
                if processus is not None and processus.poll() is None:
                    processus.kill()
    n, m, r = int(connexions), int(ordres), int(ordres_reseau)
    attendu_pret = (f"pret connexions {n} idents {n} descripteurs {n} reponses {n * m} pertes 0 ordres {n * r} "
                    f"appels {n * (r // 2)}")
    attendu_fin = f"deconnexions {n} annonces {n} fermetures {n}"
    if pret != attendu_pret or fin != attendu_fin or code_client != 0 or code_serveur != 0 or duree_arret > 20:
        print("attendu:", attendu_pret, "/", attendu_fin, "/ codes 0, arrêt en 20 s au plus")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
