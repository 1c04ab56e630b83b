// The demonstration planning that `./ks run` serves: what the controller
// prepares, on its machine and for its own user, so that a KsServeur started
// beside it with "-Serveur <planning>" joins it, logs in by itself, opens a
// base and puts it into service.
//
// CreerBaseDemonstration, before the controller opens its users base (the
// program serving alone that makes the base must not take the controller's
// for its own): the planning's base file, "<planning>.kal" in KsServeur's
// data folder of that planning (CheminBaseDemonstration: the folder
// KsServeur finds from the same environment), a new base made by a
// data-server program serving alone in this process, under another name,
// then renamed into place (a crash leaves no partial file under the name);
// made when missing (a file there is kept).
//
// PreparerDemonstration, once the controller listens:
//  - the planning's data-server row in the users base (GUID, system name and
//    published name the planning's name, the base file; made once, found
//    again by its GUID);
//  - an account administering that planning only: the user
//    "ksserveur-<planning>" (name "KsServeur", first name the planning's
//    name), its profile on that planning the "Administration" one, its
//    password 24 characters of the system's cryptographic generator;
//  - KsServeur's store for that planning (KsServeur.xcfg in the same data
//    folder): the controller link (the address given, this controller's TCP
//    port, presence search off) and the service's stored login (that
//    account's login and password, enciphered), so that KsServeur logs in by
//    itself.
// A second start reuses them all: the row and the account are found, the
// base file kept; the store's link is written again (the port may have
// moved); a new password is drawn only when the store does not hold the
// account's login and password (the account's row then takes it).
// The base file and the store are readable by their owner alone (0600); the
// users base is already (InstanciateurBaseUTI.h). Each save of the store
// writes it whole beside it and renames it over it, its permissions kept
// (core/application/DossiersSpeciaux.h): a crash leaves the former store or
// the new one; one left without the stored login is written again by the
// next start of the controller.
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

class TControleurKS;

struct TResultatDemonstration {
  QString FichierBase;         // the planning's base file
  QString FichierStore;        // KsServeur's store
  QString Login;               // the account KsServeur logs in as
  uint32_t NumeroServeur = 0;  // the planning's row
};

// KsServeur's data folder of the planning APlanning (the row's GUID,
// KsServeur's "-Serveur"), as KsServeur finds it from the same environment.
QString DossierKsServeurPlanning(const QString& APlanning);
// The login of the account KsServeur logs in with for APlanning, its name
// and the length of the password drawn for it.
QString LoginCompteKsServeur(const QString& APlanning);
QString NomCompteKsServeur();
inline constexpr int TailleMotDePasseCompteKsServeur = 24;
// KsServeur's store of APlanning (KsServeur.xcfg in its data folder, the
// folder made when missing) with its controller link: AAdresse, APort,
// presence search off; owner-only. The store, its file in AFichier; raises
// when it cannot be written.
class TPersistanceParametresApplicatif;
Ptr<TPersistanceParametresApplicatif> EcrireLienKsServeur(const QString& APlanning, const QString& AAdresse,
                                                          uint16_t APort, QString& AFichier);
// Readable and writable by its owner alone.
void ProtegerFichierControleur(const QString& AChemin);

// The planning's base file.
QString CheminBaseDemonstration(const QString& APlanning);
// Raises Exception with the reason when it cannot be made.
void CreerBaseDemonstration(const QString& AChemin);
// Raises Exception with the reason when something cannot be made; what was
// made stays (a second start goes on from there). AAdresse: the address
// KsServeur reaches the controller at.
TResultatDemonstration PreparerDemonstration(TControleurKS& AControleur, const QString& APlanning,
                                             const QString& ACheminBase, const QString& AAdresse);

}  // namespace ks
