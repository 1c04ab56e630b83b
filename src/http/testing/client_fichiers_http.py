"""A client of the declared web files written apart from the server (Python's http.client and zlib):
on one keep-alive connection to 127.0.0.1:<port>, GET <path> accepting deflate, GET it without
Accept-Encoding, then HEAD accepting deflate. Prints one JSON object: for each request ("deflate",
"plain", "head") its status, the headers that matter, the body's length as received and the body
decoded (raw deflate inflated when the response says so) in base64.

    client_fichiers_http.py <port> <path>
"""
import base64
import http.client
import json
import sys
import zlib


def main():
    port, chemin = int(sys.argv[1]), sys.argv[2]
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    resultat = {}
    for nom, verbe, entetes in (("deflate", "GET", {"Accept-Encoding": "deflate"}),
                                ("plain", "GET", {}),
                                ("head", "HEAD", {"Accept-Encoding": "deflate"})):
        # http.client adds Accept-Encoding: identity unless told otherwise: the plain request
        # carries none at all.
        connexion.putrequest(verbe, chemin, skip_accept_encoding=True)
        for cle, valeur in entetes.items():
            connexion.putheader(cle, valeur)
        connexion.endheaders()
        reponse = connexion.getresponse()
        corps = reponse.read()
        codage = reponse.getheader("Content-Encoding", "")
        decode = zlib.decompress(corps, -15) if codage == "deflate" and corps else corps
        resultat[nom] = {
            "statut": reponse.status,
            "codage": codage,
            "vary": reponse.getheader("Vary", ""),
            "etag": reponse.getheader("ETag", ""),
            "longueur": reponse.getheader("Content-Length", ""),
            "recus": len(corps),
            "corps": base64.b64encode(decode).decode("ascii"),
        }
    connexion.close()
    print(json.dumps(resultat))


if __name__ == "__main__":
    main()
