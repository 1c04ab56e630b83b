# The two Python sides of bench_courriers.
#
#   courriers_pair.py serveur CERTIFICAT CLE
#       aiosmtpd on 127.0.0.1 (a free port, printed on the first line):
#       STARTTLS with that certificate, AUTH PLAIN/LOGIN required after it
#       (login "user", password "s3cr3t!"), every message accepted and counted;
#       "COMPTE\r\n" on the standard input prints the count.
#   courriers_pair.py client PORT AUTORITE DOSSIER
#       the peer: Python's smtplib sending the texts N.eml of DOSSIER (their
#       sender and recipients in N.env, one a line) over one STARTTLS+AUTH
#       session to "localhost":PORT, trusting AUTORITE. The texts are read
#       before the clock starts; TCP_NODELAY is set as libcurl sets it. Prints
#       the seconds of the session (connection to QUIT) and the number of
#       messages the server accepted.
import os
import smtplib
import socket
import ssl
import sys
import time


def serveur(certificat, cle):
    import asyncio
    from aiosmtpd.smtp import SMTP, AuthResult

    class Gestion:
        n = 0

        async def handle_DATA(self, server, session, envelope):
            Gestion.n += 1
            return "250 Message accepted"

    def authentifier(server, session, envelope, mechanism, auth_data):
        return AuthResult(success=auth_data.login == b"user" and auth_data.password == b"s3cr3t!", handled=False)

    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(certificat, cle)

    def fabrique():
        return SMTP(Gestion(), hostname="mx.essai", decode_data=False, tls_context=contexte,
                    require_starttls=True, authenticator=authentifier, auth_required=True,
                    auth_require_tls=True)

    boucle = asyncio.new_event_loop()
    srv = boucle.run_until_complete(boucle.create_server(fabrique, "127.0.0.1", 0))
    print(srv.sockets[0].getsockname()[1], flush=True)

    def commande():
        ligne = sys.stdin.readline()
        if not ligne:
            boucle.stop()
        elif ligne.strip() == "COMPTE":
            print(Gestion.n, flush=True)

    boucle.add_reader(sys.stdin.fileno(), commande)
    boucle.run_forever()


def client(port, autorite, dossier):
    n = len([f for f in os.listdir(dossier) if f.endswith(".eml")])
    messages = []
    for i in range(1, n + 1):
        with open(os.path.join(dossier, "%d.eml" % i), "rb") as f:
            texte = f.read()
        with open(os.path.join(dossier, "%d.env" % i)) as f:
            lignes = f.read().split("\n")
        messages.append((lignes[0], lignes[1:], texte))
    contexte = ssl.create_default_context(cafile=autorite)
    debut = time.perf_counter()
    s = smtplib.SMTP("localhost", int(port))
    # Without it each text whose last TLS record is short waits for the
    # server's delayed acknowledgement (about 40 ms); libcurl sets it too.
    s.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    s.starttls(context=contexte)
    s.login("user", "s3cr3t!")
    acceptes = 0
    for expediteur, destinataires, texte in messages:
        refuses = s.sendmail(expediteur, destinataires, texte)
        if not refuses:
            acceptes += 1
    s.quit()
    print(time.perf_counter() - debut)
    print(acceptes)


if __name__ == "__main__":
    if sys.argv[1] == "serveur":
        serveur(*sys.argv[2:4])
    else:
        client(*sys.argv[2:5])
