#!/usr/bin/env python3
"""A client of KsServeur's TCP listening written from the wire alone (no code of the program).

What it speaks:
- frames: version 1, format 1 (zlib data), a 32-bit data size, the data; the data inflates to a
  message: version, format 0, order id, the exchange record (connection ident, kind of
  recipient), the parameters' length and the parameters; order id 0 is the heartbeat;
- the connection's idents (CM_ENVOYER_IDENT_CONNEXION: local, direct, data server,
  controller), the long processing (CM_ENVOYER_TRAITEMENT_LONG answered by
  CM_REPONDRE_TRAITEMENT_LONG);
- network orders (CM_ENVOYER_OrdreReseau: the 277-byte header, then the order: the answer flag,
  its class name and its fields, strings as a 32-bit byte count and UTF-8) and their answers
  (CM_REPONDRE_OrdreReseau: the 262-byte header, then the class name and the answer fields);
- remote service calls: a TOrdreInvocationService carrying the call block (the key of the proxy
  list, the service's GUID, the method's rank in its interface, the parameters, the annex data)
  and answered with the answer block (payload length, 0 result or 1 exception, the payload).

    client_ksserveur.py <port>           # asks the published base once and prints what it got
    client_ksserveur.py --banc <port>    # runs the benchmark's commands read on its input

In --banc mode each line "appels N" makes N calls of the proxy fetch (one parameter), and
"longs N" N long-processing round trips (started and stopped in turns); each is answered
"ok N" once done, "erreur <text>" on a failure; the end of the input ends it.

Every integer is little-endian; GUIDs travel as their three first fields little-endian, then
their last eight bytes.
"""
import socket
import struct
import sys
import time
import uuid
import zlib

CM_ENVOYER_ORDRE_RESEAU = 0x70003
CM_REPONDRE_ORDRE_RESEAU = 0x70004
CM_DECONNEXION = 0xA0001
CM_ENVOYER_TRAITEMENT_LONG = 0xC0001
CM_REPONDRE_TRAITEMENT_LONG = 0xC0002
CM_ENVOYER_IDENT_CONNEXION = 0x110002

GE_UNIQUE = 2
TAILLE_MAX_DONNEES = 209715200

# The key of the server-level list of services, and the services reached through it.
CLEF_LISTE_PROXIES_SERVEUR = uuid.UUID("1776CAEA-EAFE-41E1-B08C-067413C03608")
ISERVICE_BASE_PUBLIEE = uuid.UUID("9089A08D-1B74-46F8-962F-2436F9467656")
ISERVICE_GESTION_PROXIES = uuid.UUID("0EC02013-FAA4-4916-BCD2-556B43D6F34E")
# The kinds of client a proxy-list fetch speaks for: every one.
TOUS_TYPES_DE_CLIENT = 0x7FFFFFFF
# The first three ranks of every interface are its reference counting and query.
PREMIER_RANG_METHODE = 3
# The data server's diffusion party: a client's orders to the server go there.
INTERLOCUTEUR_DIFFUSION = 1
# A call allowed before any login.
AUTORISATION_AVANT_LOGIN = 256


class ErreurProtocole(Exception):
    pass


class ExceptionDistante(Exception):
    """An exception the server raised for a call: its class and its message."""

    def __init__(self, classe, message):
        super().__init__(f"{classe}: {message}")
        self.classe = classe
        self.message = message


def chaine(texte):
    octets = texte.encode("utf-8")
    return struct.pack("<i", len(octets)) + octets


def chaine_courte(texte, capacite):
    """A fixed-capacity string: its length (16 bits), then `capacite` UTF-16 characters."""
    unites = texte.encode("utf-16-le")
    if len(unites) // 2 > capacite:
        raise ValueError("texte trop long")
    return struct.pack("<H", len(unites) // 2) + unites + b"\0" * (2 * capacite - len(unites))


class Lecteur:
    def __init__(self, octets):
        self.octets = octets
        self.position = 0

    def prendre(self, n):
        if n < 0 or self.position + n > len(self.octets):
            raise ErreurProtocole("bloc tronqué")
        morceau = self.octets[self.position:self.position + n]
        self.position += n
        return morceau

    def entier(self):
        return struct.unpack("<i", self.prendre(4))[0]

    def chaine(self):
        return self.prendre(self.entier()).decode("utf-8")

    def chaine_courte(self, capacite):
        (longueur,) = struct.unpack("<H", self.prendre(2))
        unites = self.prendre(2 * capacite)
        if longueur > capacite:
            raise ErreurProtocole("chaîne courte trop longue")
        return unites[:2 * longueur].decode("utf-16-le")

    def reste(self):
        return len(self.octets) - self.position


def trame(ordre, ident, parametres=b"", genre=GE_UNIQUE):
    message = struct.pack("<BBIiBi", 1, 0, ordre, ident, genre, len(parametres)) + parametres
    donnees = zlib.compress(message)
    return struct.pack("<BBi", 1, 1, len(donnees)) + donnees


class ClientKs:
    """One connection to the server. Its calls wait for their answer (one at a time)."""

    def __init__(self, hote, port, delai=10.0):
        self.socket = socket.create_connection((hote, port), timeout=delai)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.tampon = bytearray()
        self.ident = 0
        self.idents = None
        self.deconnexions = []
        # The idents come first: the connection's own is the one its orders name.
        self.attendre(lambda o, p: o == CM_ENVOYER_IDENT_CONNEXION)

    def fermer(self):
        self.socket.close()

    # --- frames

    def envoyer(self, ordre, parametres=b""):
        self.socket.sendall(trame(ordre, self.ident, parametres))

    def _lire_trame(self):
        while True:
            if len(self.tampon) >= 6:
                version, format_, taille = struct.unpack_from("<BBi", self.tampon)
                if version != 1 or format_ > 1 or taille < 0 or taille > TAILLE_MAX_DONNEES:
                    raise ErreurProtocole(f"trame refusée (version {version}, format {format_}, taille {taille})")
                if len(self.tampon) >= 6 + taille:
                    donnees = bytes(self.tampon[6:6 + taille])
                    del self.tampon[:6 + taille]
                    return donnees
            recus = self.socket.recv(1 << 16)
            if not recus:
                raise ErreurProtocole("connexion fermée par le serveur")
            self.tampon += recus

    def recevoir(self):
        """The next message that is not a heartbeat: (order id, parameters)."""
        while True:
            message = zlib.decompress(self._lire_trame())
            if len(message) < 15:
                raise ErreurProtocole("message tronqué")
            _, _, ordre, _, _, longueur = struct.unpack_from("<BBIiBi", message)
            parametres = message[15:15 + longueur]
            if len(parametres) != longueur:
                raise ErreurProtocole("paramètres tronqués")
            if ordre == 0:
                continue
            self._noter(ordre, parametres)
            return ordre, parametres

    def _noter(self, ordre, parametres):
        if ordre == CM_ENVOYER_IDENT_CONNEXION and len(parametres) in (8, 16):
            idents = struct.unpack(f"<{len(parametres) // 4}i", parametres)
            self.idents = idents
            self.ident = idents[1]
        elif ordre == CM_DECONNEXION and len(parametres) == 16:
            self.deconnexions.append(parametres[0])

    def attendre(self, accepte):
        while True:
            ordre, parametres = self.recevoir()
            if accepte(ordre, parametres):
                return ordre, parametres

    # --- long processing: the round trip the server answers itself

    def traitement_long(self, actif, texte=""):
        self.envoyer(CM_ENVOYER_TRAITEMENT_LONG, bytes([1 if actif else 0]) + chaine_courte(texte, 200))
        _, parametres = self.attendre(lambda o, p: o == CM_REPONDRE_TRAITEMENT_LONG)
        return parametres == b"\x01"

    # --- network orders

    def ordre_reseau(self, nom, champs, autorisations=0, interlocuteur=INTERLOCUTEUR_DIFFUSION):
        """Sends the order of class `nom` with its request fields; its answer: (class, fields)."""
        corps = b"\x01" + chaine(nom) + champs
        entete = (struct.pack("<BBiB", 1, 0, self.ident, GE_UNIQUE) + chaine_courte(nom, 128) +
                  struct.pack("<iiI", autorisations, interlocuteur, len(corps)))
        assert len(entete) == 277
        self.envoyer(CM_ENVOYER_ORDRE_RESEAU, entete + corps)
        _, parametres = self.attendre(lambda o, p: o == CM_REPONDRE_ORDRE_RESEAU)
        lecteur = Lecteur(parametres)
        lecteur.chaine_courte(128)
        longueur = struct.unpack("<I", lecteur.prendre(4))[0]
        reponse = Lecteur(lecteur.prendre(longueur))
        classe = reponse.chaine()
        # The class names come back as the registry keeps them: in upper case.
        if classe.upper() == "TORDREDECLENCHEREXCEPTION":
            # Its result (none), then the exception: its class, then its message.
            reponse.chaine()
            raise ExceptionDistante(reponse.chaine(), reponse.chaine())
        return classe, reponse

    def appeler(self, cle, service, rang, parametres=b"", autorisations=0):
        """Calls the method of rank `rang` (counted from the interface's first own method)."""
        bloc = (cle.bytes_le + service.bytes_le +
                struct.pack("<iii", PREMIER_RANG_METHODE + rang, len(parametres), 0) + parametres)
        classe, reponse = self.ordre_reseau("TOrdreInvocationService", struct.pack("<i", len(bloc)) + bloc,
                                            autorisations)
        if classe.upper() != "TORDREINVOCATIONSERVICE":
            raise ErreurProtocole(f"réponse inattendue {classe}")
        if reponse.chaine().upper() != "NIL":
            raise ErreurProtocole("résultat inattendu")
        reponse = Lecteur(reponse.prendre(reponse.entier()))
        if reponse.reste() < 8:
            raise ErreurProtocole("bloc de réponse trop court")
        longueur, drapeau = struct.unpack("<iB", reponse.prendre(5))
        reponse.prendre(3)
        if drapeau not in (0, 1) or reponse.reste() != longueur:
            raise ErreurProtocole("bloc de réponse mal formé")
        charge = reponse.prendre(longueur)
        if drapeau == 1:
            exception = Lecteur(charge)
            raise ExceptionDistante(exception.chaine(), exception.chaine())
        return charge

    def proxies_serveur(self):
        """The proxies of the server-level list (one Cardinal in): the answer's bytes, whose
        proxies name their service by GUID."""
        return self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_GESTION_PROXIES, 0,
                            struct.pack("<I", TOUS_TYPES_DE_CLIENT), AUTORISATION_AVANT_LOGIN)

    def base_publiee(self):
        """The network identifiers of the published base's services and notifications."""
        charge = self.appeler(CLEF_LISTE_PROXIES_SERVEUR, ISERVICE_BASE_PUBLIEE, 0,
                              autorisations=AUTORISATION_AVANT_LOGIN)
        if len(charge) != 32:
            raise ErreurProtocole(f"identifiants de {len(charge)} octets")
        # The outputs travel from the last to the first.
        notifications, services = uuid.UUID(bytes_le=charge[:16]), uuid.UUID(bytes_le=charge[16:])
        return services, notifications


def banc(port):
    client = ClientKs("127.0.0.1", port)
    etat = False
    for ligne in sys.stdin:
        mots = ligne.split()
        if len(mots) != 2:
            continue
        n = int(mots[1])
        try:
            if mots[0] == "appels":
                for _ in range(n):
                    client.proxies_serveur()
            elif mots[0] == "longs":
                for _ in range(n):
                    etat = not etat
                    if client.traitement_long(etat) != etat:
                        raise ErreurProtocole("traitement long refusé")
            print("ok", n, flush=True)
        except (ErreurProtocole, ExceptionDistante, OSError) as e:
            print("erreur", e, flush=True)
    client.fermer()
    return 0


def main():
    if sys.argv[1] == "--banc":
        return banc(int(sys.argv[2]))
    client = ClientKs("127.0.0.1", int(sys.argv[1]))
    debut = time.monotonic()
    try:
        print("base publiée", *client.base_publiee())
    except ExceptionDistante as e:
        print("refus", e.classe, e.message)
    print(f"{(time.monotonic() - debut) * 1000:.1f} ms")
    client.fermer()
    return 0


if __name__ == "__main__":
    sys.exit(main())
