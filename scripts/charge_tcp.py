#!/usr/bin/env python3
"""The TCP load test: the frame server and KsClientCharge as two processes.

    charge_tcp.py <ServeurTrames> <KsClientCharge> <connections> <orders>
    charge_tcp.py --presence <ControleurCharge> <KsClientCharge> <clients>

Starts the frame server, runs the load program against it, stops the server,
and fails unless every order was answered, none lost, and every connection
was opened and closed cleanly on both sides.

With --presence, the server is the test controller: every client must find
it by presence, connect to the TCP port it announces, get its idents and
exchange descriptors, and the controller must have heard every client.
"""
import subprocess
import sys
import time


def presence(controleur_programme, client_programme, clients):
    controleur = subprocess.Popen([controleur_programme], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    bilan = []
    try:
        ligne = controleur.stdout.readline().split()
        if len(ligne) != 3 or ligne[0] != "ports":
            print("le contrôleur d'essai n'a pas démarré:", ligne)
            return 1
        debut = time.monotonic()
        client = subprocess.run([client_programme, "presence", "127.0.0.1", ligne[1], clients],
                                capture_output=True, text=True, timeout=120)
        duree = time.monotonic() - debut
        print(client.stdout.strip(), client.stderr.strip())
        print(f"durée {duree:.1f} s")
        controleur.stdin.close()
        bilan = controleur.stdout.readline().split()
        controleur.wait(timeout=30)
    finally:
        if controleur.poll() is None:
            controleur.kill()
    print("contrôleur:", " ".join(bilan))
    n = int(clients)
    attendu_client = f"presences {n} connexions {n} idents {n} descripteurs {n}"
    # Every client asked at least once, and sent its descriptor over UDP at
    # least once: a client slowed past its timer asks and sends again.
    complet = (len(bilan) == 7 and bilan[0] == "presences" and int(bilan[1]) >= n
               and bilan[2:6] == ["connexions", str(n), "descripteurs", str(n)] and int(bilan[6]) >= n)
    if client.returncode != 0 or client.stdout.strip() != attendu_client or not complet:
        print("attendu:", attendu_client, f"/ presences >= {n} connexions {n} descripteurs {n} >= {n}")
        return 1
    return 0


def main():
    if sys.argv[1] == "--presence":
        return presence(*sys.argv[2:5])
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
