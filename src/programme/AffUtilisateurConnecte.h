// The displayed list of the data server's connections, as the server's
// information service answers it (IServiceInfosServeur.GetInfosClientsConnectes)
// and the screens of the connected users show it: one row per TCP connection
// of the server's table, in the table's order.
//
// A row's kinds travel as their one-byte values (Protocole a
// TypeDefinitionProtocole, GenreClient a TypeGenreProcess, Statut a
// TypeStatutConnexion, Produit a TypeProduitQuarnSolvane, GenreBaseDemandee a
// TypeGenreBaseDemandee). Poste: the peer's machine name, " : " and its port
// when the name is known, else "address:port"; for a connection carried by a
// relay only what comes before the first ":". TailleRecu and TailleTotale:
// what the server has sent of the base the client loads, and its size.
// ModeExclusif: the connection holds the exclusive use; ModeExclusifVerrouille:
// its state keeps the exclusive use from being taken.
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct IServeur;

struct TypeAffUtilisateurConnecte {
  uint32_t IdentConnexion = 0;
  uint32_t IdentConnexionParent = 0;
  bool Affiche = false;
  bool Deploye = false;
  uint8_t Protocole = 0;
  uint8_t GenreClient = 0;
  uint8_t Statut = 0;
  uint8_t Produit = 0;
  QString Poste;
  TypeVersion Version{};
  QString StrVersion;
  QString StrIdentite;
  QString StrBase;
  uint8_t GenreBaseDemandee = 0;
  uint8_t GenreUtilisateur = 0;
  TDateTime HeureConnexion = 0;
  int32_t TailleRecu = 0;
  int32_t TailleTotale = 0;
  bool ModeExclusif = false;
  bool ModeExclusifVerrouille = false;
};
KS_TYPE_RECORD_DECLAREE(TypeAffUtilisateurConnecte)
using TAffUtilisateurConnecteDynArray = std::vector<TypeAffUtilisateurConnecte>;

// The rows of AServeur's TCP connections (none without a table), each shown
// and expanded; AModeExclusif: a connection holds the exclusive use (the
// registered exclusive-use state's answer, false without one).
void RemplirAffichageUtilisateursConnectes(IServeur* AServeur, TAffUtilisateurConnecteDynArray& ALignes,
                                           bool& AModeExclusif);

}  // namespace ks
