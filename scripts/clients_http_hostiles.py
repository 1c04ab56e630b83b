#!/usr/bin/env python3
"""The HTTP server against clients that behave badly, written apart from the program.

    clients_http_hostiles.py <HoteHttpEssai>

Each scenario starts the test host (app/testing/HoteHttpEssai.cpp) on a free loopback port (found
in what it prints) and plays one kind of client:
- slow headers: 200 connections from 127.0.0.2 send their headers a byte a second; the server
  holds at most its per-address limit of them and closes them at its idle time-out once they fall
  silent, while a client from 127.0.0.1 keeps being answered (p99 of its round trips under 50 ms);
- an oversized POST (Content-Length 10485761): the 403 comes before its sender got past the
  socket buffers, and the server's memory does not grow by the body;
- a chunked POST past the limit: 413, the connection closed, the memory not grown by the body;
- 1,000 keep-alive connections from 20 loopback addresses make 10 requests each: all answered,
  and the server's descriptors are back to where they were once the clients have gone;
- requests carrying hostile values (invalid UTF-8, NUL, a 60,000-byte URL, control characters in
  X-Forwarded-For, markup and "]]>" in a message and a body) with the console's journals on: the
  day's events file is UTF-8 without a mark and one document Python's XML parser reads whole, with
  one entry per request the server answered, and the trace reads as UTF-8.
Bounded to a few seconds each; fails with what went wrong.
"""
import glob
import os
import resource
import selectors
import socket
import shutil
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

from hote_http_essai import Hote

RACINE = "/ks/administration/serveur"
BORNE = 60.0


def connecter(port, source="127.0.0.1", sndbuf=None):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if sndbuf:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, sndbuf)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def longueur_contenu(tete):
    """The Content-Length of a response's head (its lines after the status line), 0 without one."""
    for ligne in tete.split(b"\r\n")[1:]:
        nom, _, valeur = ligne.partition(b":")
        if nom.strip().lower() == b"content-length":
            return int(valeur.strip())
    return 0


def lire_reponse(s, limite):
    """The status and the body of one response (Content-Length), or None past the limit or at a close."""
    recu = b""
    s.settimeout(max(0.01, limite - time.monotonic()))
    try:
        while b"\r\n\r\n" not in recu:
            morceau = s.recv(65536)
            if not morceau:
                return None
            recu += morceau
        tete, reste = recu.split(b"\r\n\r\n", 1)
        statut = int(tete.split(b"\r\n")[0].split()[1])
        longueur = longueur_contenu(tete)
        while len(reste) < longueur:
            morceau = s.recv(65536)
            if not morceau:
                return None
            reste += morceau
        return statut, reste[:longueur]
    except (socket.timeout, ConnectionError):
        return None


def pousser(s, morceau, total):
    """Sends up to total bytes of repeated morceau while reading what comes, until the server closes
    (or 10 s): the bytes sent, the bytes received, and whether it closed."""
    s.setblocking(False)
    envoyes = 0
    recu = b""
    ferme = False
    fin = time.monotonic() + 10
    selecteur = selectors.DefaultSelector()
    selecteur.register(s, selectors.EVENT_READ | selectors.EVENT_WRITE)
    while time.monotonic() < fin and not ferme:
        for _, evenements in selecteur.select(0.5):
            if evenements & selectors.EVENT_READ:
                try:
                    d = s.recv(65536)
                except (BlockingIOError, InterruptedError):
                    d = None
                except OSError:
                    d = b""
                if d == b"":
                    ferme = True
                elif d:
                    recu += d
            if evenements & selectors.EVENT_WRITE and not ferme and envoyes < total:
                # The stream is morceau repeated: each send goes on where the last one stopped.
                try:
                    envoyes += s.send(morceau[envoyes % len(morceau):][:total - envoyes])
                except (BlockingIOError, InterruptedError):
                    pass
                except OSError:
                    ferme = True
                if envoyes >= total:
                    selecteur.modify(s, selectors.EVENT_READ)
    selecteur.close()
    return envoyes, recu, ferme


def verifier(condition, texte, erreurs):
    if not condition:
        erreurs.append(texte)


def entetes_lentes(programme, erreurs):
    limite_adresse = 16
    hote = Hote(programme, "-HttpDelaiInactivite", "2", "-HttpMaxConnexionsParAdresse", str(limite_adresse))
    try:
        hostiles = []
        for _ in range(200):
            try:
                hostiles.append(connecter(hote.port, "127.0.0.2"))
            except OSError:
                pass
        for s in hostiles:
            s.setblocking(False)
        debut = b"GET " + RACINE.encode() + b"/page.html HTTP/1.1\r\nHost: essai\r\nX-Lent: "
        ouvertes = set(hostiles)
        durees = []
        arret = threading.Event()

        def client_legitime():
            s = connecter(hote.port)
            requete = b"GET " + RACINE.encode() + b"/page.html HTTP/1.1\r\nHost: essai\r\n\r\n"
            while not arret.is_set():
                t0 = time.monotonic()
                s.sendall(requete)
                if lire_reponse(s, t0 + 5) is None:
                    durees.append(5.0)
                    s.close()
                    s = connecter(hote.port)
                    continue
                durees.append(time.monotonic() - t0)
                time.sleep(0.01)
            s.close()

        legitime = threading.Thread(target=client_legitime)
        legitime.start()

        def relever():
            for s in list(ouvertes):
                try:
                    if s.recv(4096) == b"":
                        ouvertes.discard(s)
                except BlockingIOError:
                    pass
                except OSError:
                    ouvertes.discard(s)

        # Three seconds of a byte a second on every connection still open.
        for seconde in range(4):
            for s in list(ouvertes):
                try:
                    s.send(debut[seconde:seconde + 1] if seconde < len(debut) else b"a")
                except OSError:
                    ouvertes.discard(s)
            time.sleep(1.0)
            relever()
        tenues = len(ouvertes)
        verifier(0 < tenues <= limite_adresse,
                 f"connexions lentes tenues : {tenues} (au plus {limite_adresse})", erreurs)
        # Silent from now on: closed at the idle time-out (2 s).
        fin = time.monotonic() + 6
        while ouvertes and time.monotonic() < fin:
            time.sleep(0.2)
            relever()
        verifier(not ouvertes, f"{len(ouvertes)} connexions muettes encore ouvertes après le délai", erreurs)
        arret.set()
        legitime.join()
        for s in hostiles:
            s.close()
        durees.sort()
        p99 = durees[int(len(durees) * 0.99) - 1] if len(durees) >= 50 else None
        verifier(p99 is not None, f"trop peu de requêtes du client légitime : {len(durees)}", erreurs)
        if p99 is not None:
            verifier(p99 < 0.050, f"p99 du client légitime : {p99 * 1000:.1f} ms", erreurs)
            print(f"  connexions lentes tenues {tenues} sur 200, client légitime : {len(durees)} requêtes, "
                  f"p99 {p99 * 1000:.1f} ms")
    finally:
        verifier(hote.arreter() == 0, "l'hôte ne s'arrête pas avec 0", erreurs)


def post_trop_grand(programme, erreurs):
    hote = Hote(programme)
    try:
        memoire_avant = hote.memoire()
        s = connecter(hote.port, sndbuf=65536)
        s.sendall(b"POST " + RACINE.encode() + b"/echo HTTP/1.1\r\nHost: essai\r\nContent-Length: 10485761\r\n\r\n")
        envoyes, recu, _ = pousser(s, b"z" * 65536, 10485761)
        s.close()
        verifier(recu.startswith(b"HTTP/1.1 403"), f"réponse au POST trop grand : {recu[:40]!r}", erreurs)
        verifier(envoyes < 4 * 1024 * 1024, f"octets envoyés avant le refus : {envoyes}", erreurs)
        croissance = hote.memoire() - memoire_avant
        verifier(croissance < 5 * 1024 * 1024, f"mémoire de l'hôte accrue de {croissance} octets", erreurs)
        print(f"  POST trop grand : {envoyes} octets envoyés avant le 403, mémoire de l'hôte +{croissance} octets")

        # A chunked body of 50 MiB: 413 once past the limit, the connection closed.
        s = connecter(hote.port, sndbuf=65536)
        s.sendall(b"POST " + RACINE.encode() + b"/echo HTTP/1.1\r\nHost: essai\r\nTransfer-Encoding: chunked\r\n\r\n")
        envoyes, recu, ferme = pousser(s, b"10000\r\n" + b"m" * 0x10000 + b"\r\n", 50 * 1024 * 1024)
        s.close()
        verifier(recu.startswith(b"HTTP/1.1 413"), f"réponse au corps morcelé trop grand : {recu[:40]!r}", erreurs)
        verifier(ferme, "connexion gardée après le 413", erreurs)
        verifier(envoyes < 10485760 + 4 * 1024 * 1024, f"octets morcelés envoyés avant le refus : {envoyes}", erreurs)
        print(f"  corps morcelé : {envoyes} octets envoyés avant le 413")
    finally:
        verifier(hote.arreter() == 0, "l'hôte ne s'arrête pas avec 0", erreurs)


def mille_connexions(programme, erreurs):
    hote = Hote(programme)
    try:
        descripteurs_avant = hote.descripteurs()
        requete = b"GET " + RACINE.encode() + b"/echo?p=1 HTTP/1.1\r\nHost: essai\r\n\r\n"
        attendu = b"GET /echo p=1 corps=0"
        connexions = []
        for i in range(1000):
            s = connecter(hote.port, f"127.0.0.{1 + i % 20}")
            s.setblocking(False)
            connexions.append(s)
        selecteur = selectors.DefaultSelector()
        etats = {}
        for s in connexions:
            s.send(requete)
            etats[s] = [1, b""]  # requests sent, bytes pending
            selecteur.register(s, selectors.EVENT_READ)
        repondues = 0
        fausses = 0
        fin = time.monotonic() + 40
        while repondues < 10000 and time.monotonic() < fin:
            for cle, _ in selecteur.select(1.0):
                s = cle.fileobj
                etat = etats[s]
                try:
                    d = s.recv(65536)
                except BlockingIOError:
                    continue
                except OSError:
                    d = b""
                if not d:
                    selecteur.unregister(s)
                    continue
                etat[1] += d
                while b"\r\n\r\n" in etat[1]:
                    tete, reste = etat[1].split(b"\r\n\r\n", 1)
                    longueur = longueur_contenu(tete)
                    if len(reste) < longueur:
                        break
                    if not tete.startswith(b"HTTP/1.1 200") or reste[:longueur] != attendu:
                        fausses += 1
                    etat[1] = reste[longueur:]
                    repondues += 1
                    if etat[0] < 10:
                        etat[0] += 1
                        s.send(requete)
        verifier(repondues == 10000, f"requêtes répondues : {repondues} sur 10000", erreurs)
        verifier(fausses == 0, f"réponses fausses : {fausses}", erreurs)
        for s in connexions:
            s.close()
        # The host closes its ends as it sees each one go: a loaded machine
        # (the other tests beside) may take longer than an idle one.
        fin = time.monotonic() + 30
        while hote.descripteurs() > descripteurs_avant and time.monotonic() < fin:
            time.sleep(0.1)
        verifier(hote.descripteurs() == descripteurs_avant,
                 f"descripteurs de l'hôte : {hote.descripteurs()} (avant : {descripteurs_avant})", erreurs)
    finally:
        verifier(hote.arreter() == 0, "l'hôte ne s'arrête pas avec 0", erreurs)


def valeurs_hostiles_journalisees(programme, erreurs):
    dossier = tempfile.mkdtemp(prefix="journaux_hostiles_")
    racine = RACINE.encode()
    requetes = [
        b"GET " + racine + b"/page.html?x=%22%3C%26%5D%5D%3E HTTP/1.1\r\nHost: essai\r\n"
        b"X-Forwarded-For: 10.0.0.1,\x01\x7f\t<b>]]>\r\n\r\n",
        b"GET " + racine + b"/\xff\xfe%00%C3(?q=\xc3\x28 HTTP/1.1\r\nHost: essai\r\n\r\n",
        b"GET " + racine + b"/leve?m=%22%3C%26%5D%5D%3E%01%00%EF%BF%BE%ED%A0%80 HTTP/1.1\r\nHost: essai\r\n\r\n",
        b"POST " + racine + b"/echo HTTP/1.1\r\nHost: essai\r\nContent-Length: 9\r\n\r\n\x00\xff]]>\"<&\x01",
        b"GET " + racine + b"/" + b"a\"<" * 20000 + b" HTTP/1.1\r\nHost: essai\r\n\r\n",
    ]
    servies = 0
    hote = Hote(programme, "-Journaux", dossier)
    try:
        for requete in requetes:
            s = connecter(hote.port)
            s.sendall(requete)
            reponse = lire_reponse(s, time.monotonic() + 10)
            s.close()
            verifier(reponse is not None, f"pas de réponse à {requete[:40]!r}", erreurs)
            # The library's own refusals (400, 431) never reach the server.
            if reponse is not None and reponse[0] not in (400, 431):
                servies += 1
    finally:
        verifier(hote.arreter() == 0, "l'hôte ne s'arrête pas avec 0", erreurs)
    try:
        entrees = []
        fichiers = sorted(glob.glob(os.path.join(dossier, "Journaux/Console/Evenements/*.log")))
        verifier(fichiers, "aucun fichier d'événements", erreurs)
        for fichier in fichiers:
            with open(fichier, "rb") as f:
                octets = f.read()
            verifier(not octets.startswith(b"\xef\xbb\xbf"), f"{fichier} commence par une marque", erreurs)
            try:
                document = ET.fromstring(octets)
                entrees += document.findall("E")
            except ET.ParseError as e:
                erreurs.append(f"{fichier} illisible : {e}")
        verifier(len(entrees) == servies, f"entrées d'événements : {len(entrees)} pour {servies} requêtes servies",
                 erreurs)
        messages = [e.get("E") for e in entrees if e.get("E")]
        verifier(any('"<&]]>' in m for m in messages), f"message de l'exception perdu : {messages!r}", erreurs)
        texte = ""
        for fichier in glob.glob(os.path.join(dossier, "Journaux/Console/Traces/*.txt")):
            with open(fichier, "rb") as f:
                try:
                    texte += f.read().decode("utf-8")
                except UnicodeDecodeError as e:
                    erreurs.append(f"{fichier} n'est pas de l'UTF-8 : {e}")
        verifier(texte.count("<" * 49) == servies, f"traces de requêtes : {texte.count('<' * 49)}", erreurs)
        print(f"  {servies} requêtes hostiles servies sur {len(requetes)}, {len(entrees)} entrées relues")
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


def main():
    programme = sys.argv[1]
    souple, dur = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(dur, 8192), dur))
    erreurs = []
    debut = time.monotonic()
    for scenario in (entetes_lentes, post_trop_grand, mille_connexions, valeurs_hostiles_journalisees):
        avant = len(erreurs)
        t0 = time.monotonic()
        try:
            scenario(programme, erreurs)
        except Exception as e:  # a scenario that breaks says so and the next runs
            erreurs.append(f"{scenario.__name__} : {e!r}")
        print(f"{scenario.__name__} : {'ok' if len(erreurs) == avant else 'ÉCHEC'} ({time.monotonic() - t0:.1f} s)")
    verifier(time.monotonic() - debut < BORNE, "plus long que la borne", erreurs)
    for e in erreurs:
        print("ÉCHEC :", e)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
