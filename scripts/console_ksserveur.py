#!/usr/bin/env python3
"""KsServeur's web console as a browser's scripts and a SOAP client (python3-zeep) reach it.

    console_ksserveur.py <KsServeur>

Starts KsServeur once in a temporary home (its store is written), switches the console on in that
store (ADMINISTRABLE 1, PORTTCP a free loopback port), starts it again: the console listens on
127.0.0.1 under "/ks/administration/serveur". Checks through its socket: the page and the WSDL
answer without a login; zeep reads the WSDL, finds the fourteen ports under the base path and the
host it was asked on; a SOAP call without a session is refused 401, as is a login the users base
does not hold as an administrator of this server; an address outside the base path is 404. Then SIGTERM: KsServeur
ends with 0.
"""
import glob
import http.client
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

try:
    import zeep
    import zeep.transports
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from client_soap_zeep import TransportLocal, egal  # noqa: E402

RACINE = "/ks/administration/serveur"


def lancer(programme, env):
    serveur = subprocess.Popen([programme, "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"],
                               stdout=subprocess.PIPE, text=True, env=env)
    fin = time.monotonic() + 30
    while time.monotonic() < fin:
        ligne = serveur.stdout.readline()
        if not ligne:
            break
        if ligne.split()[:2] == ["KsServeur:", "TCP"]:
            return serveur
    serveur.kill()
    raise AssertionError("KsServeur n'a pas démarré")


def arreter(serveur):
    serveur.send_signal(signal.SIGTERM)
    code = serveur.wait(timeout=30)
    egal(code, 0, "code de fin de KsServeur")


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def requete(port, verbe, chemin, corps=b"", entetes=None):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connexion.request(verbe, chemin, corps, entetes or {})
    reponse = connexion.getresponse()
    octets = reponse.read()
    connexion.close()
    return reponse.status, octets


def essayer(port):
    statut, page = requete(port, "GET", f"{RACINE}/index.html")
    egal(statut, 200, "index.html")
    if b"Console d'Administration du serveur KS" not in page:
        raise AssertionError("index.html: pas le titre de la console")

    client = zeep.Client(f"http://127.0.0.1:{port}{RACINE}/AdminServeur.wsdl", transport=TransportLocal())
    service = client.wsdl.services["KSAdminServeur"]
    egal(len(service.ports), 14, "ports")
    egal(service.ports["PortEtatServeur"].binding_options["address"],
         f"http://127.0.0.1:{port}{RACINE}/EtatServeur", "adresse de PortEtatServeur")
    try:
        client.bind("KSAdminServeur", "PortEtatServeur").GetInfosVersion()
        raise AssertionError("GetInfosVersion sans session: pas de refus")
    except zeep.exceptions.TransportError as e:
        egal(e.status_code, 401, "GetInfosVersion sans session")

    statut, _ = requete(port, "POST", f"{RACINE}/connexion", b"login=admin&motdepasse=x",
                        {"Content-Type": "application/x-www-form-urlencoded"})
    egal(statut, 401, "connexion")
    statut, _ = requete(port, "GET", "/AdminServeur.wsdl")
    egal(statut, 404, "hors de la racine")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    programme = sys.argv[1]
    with tempfile.TemporaryDirectory() as racine:
        env = dict(os.environ, HOME=racine, XDG_DATA_HOME=racine, XDG_RUNTIME_DIR=racine)
        arreter(lancer(programme, env))
        magasins = glob.glob(os.path.join(racine, "**", "KsServeur.xcfg"), recursive=True)
        egal(len(magasins), 1, "magasin de KsServeur")
        with open(magasins[0], encoding="utf-8") as f:
            texte = f.read()
        port = port_libre()
        texte = texte.replace("</ROOT>", "<PARAMETRESSERVICEWEBADMIN><ADMINISTRABLE>1</ADMINISTRABLE>"
                              f"<PORTTCP>{port}</PORTTCP></PARAMETRESSERVICEWEBADMIN></ROOT>")
        with open(magasins[0], "w", encoding="utf-8") as f:
            f.write(texte)
        serveur = lancer(programme, env)
        try:
            essayer(port)
        finally:
            if serveur.poll() is None:
                arreter(serveur)
    print("console_ksserveur: tout est bon")
    return 0


if __name__ == "__main__":
    sys.exit(main())
