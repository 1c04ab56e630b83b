#!/usr/bin/env python3
"""The TCP load test: the frame server and KsClientCharge as two processes.

    charge_tcp.py <ServeurTrames> <KsClientCharge> <connections> <orders>

Starts the frame server, runs the load program against it, stops the server,
and fails unless every order was answered, none lost, and every connection
was opened and closed cleanly on both sides.
"""
import subprocess
import sys
import time


def main():
    serveur_programme, client_programme, connexions, ordres = sys.argv[1:5]
    serveur = subprocess.Popen([serveur_programme], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        ligne = serveur.stdout.readline().split()
        if len(ligne) != 2 or ligne[0] != "port":
            print("le serveur de trames n'a pas démarré:", ligne)
            return 1
        debut = time.monotonic()
        client = subprocess.run([client_programme, "127.0.0.1", ligne[1], connexions, ordres],
                                capture_output=True, text=True, timeout=120)
        duree = time.monotonic() - debut
        print(client.stdout.strip(), client.stderr.strip())
        print(f"durée {duree:.1f} s")
        serveur.stdin.close()
        bilan = serveur.stdout.readline().split()
        serveur.wait(timeout=30)
    finally:
        if serveur.poll() is None:
            serveur.kill()
    print("serveur:", " ".join(bilan))
    n, m = int(connexions), int(ordres)
    attendu_client = f"connexions {n} reponses {n * m} pertes 0 fermetures {n}"
    attendu_serveur = ["trames", str(n * m), "connexions", str(n), "fermetures", str(n)]
    if client.returncode != 0 or client.stdout.strip() != attendu_client or bilan != attendu_serveur:
        print("attendu:", attendu_client, "/", " ".join(attendu_serveur))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
