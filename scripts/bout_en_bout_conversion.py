#!/usr/bin/env python3
"""A base file of an earlier version and another extension, named by the planning's row, served by
KsServeur under its new-format name: KsControleur and KsServeur started as ./ks run starts them,
and a client of the wire (client_ksserveur.py, no code of the program), on loopback.

    bout_en_bout_conversion.py <KsServeur> <KsControleur> <BaseVersionEssai>

In a temporary data root:
- BaseVersionEssai writes a base file of data version 12.0.1.0 (an earlier version than
  KsServeur's 12.0.2.7), "plannings/Essai.ksb";
- KsControleur starts with its demonstration planning (bout_en_bout_controleur.py); logged in to
  it as SPR, the test points the planning's row at that file (the users-base services);
- KsServeur starts as the planning's service: it reads that file, converts it and saves it under
  its new-format name beside it, "plannings/Essai.kal" (no file of that name existed: the server
  never writes over one), and puts it into service;
- a client logs in as SPR and downloads the published base: its description names "Essai.kal",
  its bytes are that file's; the file read is left as it was;
- the planning's row then names the new file (KsServeur told the controller the file its base
  was named after; KsControleur --admin lists it);
- SIGTERM ends KsServeur with 0, then the controller.
Bounded to 45 s; fails with what went wrong.
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bout_en_bout_controleur as bec  # noqa: E402
import client_ksserveur as ks  # noqa: E402

VERSION_ANCIENNE = "12.0.1.0"
BORNE = 45.0


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def pointer_ligne(port_controleur, chemin):
    """The planning's row names `chemin`, changed by SPR through the controller's services."""
    administrateur = ks.ClientKs("127.0.0.1", port_controleur)
    try:
        administrateur.loguer("", "", "SPR", bec.MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
        administrateur.modifier_nom_base_associee(bec.NUMERO_PLANNING, chemin)
    finally:
        administrateur.fermer()


def scenario(programme, controleur_programme, fabrique, racine, env, fin, processus, erreurs):
    ancien = os.path.join(racine, "essai", "plannings", "Essai.ksb")
    nouveau = os.path.join(racine, "essai", "plannings", "Essai.kal")
    ecriture = subprocess.run([fabrique, ancien, VERSION_ANCIENNE], env=env, capture_output=True, text=True,
                              timeout=max(1.0, fin - time.monotonic()))
    if ecriture.returncode != 0 or not os.path.exists(ancien) or os.path.exists(nouveau):
        erreurs.append(f"fichier de départ non écrit ({ecriture.returncode}: {ecriture.stderr.strip()})")
        return
    avant = empreinte(ancien)
    port_controleur = bec.lancer_controleur(controleur_programme, racine, env, fin, processus)
    if port_controleur is None:
        erreurs.append("KsControleur n'a pas démarré")
        return
    pointer_ligne(port_controleur, ancien)
    port = bec.lancer_serveur(programme, env, fin, processus)
    if port is None:
        erreurs.append("KsServeur n'a pas démarré")
        return
    client, _, _ = bec.client_en_service(port, fin)
    try:
        bec.verifier(os.path.exists(nouveau), "fichier au nouveau format absent", erreurs)
        bec.verifier(empreinte(ancien) == avant, "fichier d'origine modifié", erreurs)
        statut = client.loguer("", "", "SPR", bec.MOT_DE_PASSE_SPR, ks.DEMANDE_MODIF)
        if statut != ks.AUTORISE_MODIF:
            erreurs.append(f"statut accordé {statut}")
        elif os.path.exists(nouveau):
            nom_base, partiel, flux = client.telecharger_base_publiee()
            nom_flux, contenu = ks.ClientKs.lire_flux_base(flux)
            if nom_base != nouveau or nom_flux != nouveau or partiel:
                erreurs.append(f"base servie {nom_base} ({nom_flux}), partiel {partiel}")
            elif hashlib.sha256(contenu).hexdigest() != empreinte(nouveau):
                erreurs.append("base servie autre que le fichier au nouveau format")
    finally:
        client.fermer()
    # The planning's row now names the file served, so that the next start reads it.
    liste = bec.commande_admin(controleur_programme, port_controleur, racine, env, fin, "plannings")
    bec.verifier(liste.returncode == 0 and nouveau in liste.stdout and ancien not in liste.stdout,
                 f"ligne du planning: {liste.returncode} {liste.stdout} {liste.stderr}", erreurs)
    bec.arreter(processus[1], "KsServeur", fin, erreurs)
    bec.arreter(processus[0], "KsControleur", fin, erreurs)


def main():
    programme, controleur_programme, fabrique = sys.argv[1], sys.argv[2], sys.argv[3]
    fin = time.monotonic() + BORNE
    erreurs = []
    with tempfile.TemporaryDirectory() as racine:
        env = bec.environnement(racine)
        processus = []
        try:
            scenario(programme, controleur_programme, fabrique, racine, env, fin, processus, erreurs)
        except (ks.ErreurProtocole, ks.ExceptionDistante, ks.ErreurLogin, OSError, subprocess.TimeoutExpired) as e:
            erreurs.append(f"{type(e).__name__}: {e}")
        finally:
            bec.tuer_restants(processus)
    return bec.bilan(erreurs)


if __name__ == "__main__":
    sys.exit(main())
