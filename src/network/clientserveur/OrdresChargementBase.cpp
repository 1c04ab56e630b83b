/*
 * Takes up and serialises the two orders about the base a relayed connection asks for. Once
 * received, each looks up the registered server, has RelaisDe confirm that a relay really carries
 * the connection, and only then hands the change to GererGenreBaseDemandee. The first order names
 * the connection in its own fields, while the second works from its sender's ident alone. A
 * refusal is an exception raised before the server's state is touched.
 */
#include "network/clientserveur/OrdresChargementBase.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "network/clientserveur/Serveur.h"

namespace ks {

KS_CHAINE_RESSOURCE(OrdresChargementBase, GenreBaseInconnu, "Genre de base demandée inconnu : %d")
KS_CHAINE_RESSOURCE(OrdresChargementBase, PasUnRelais,
                    "Changement de base refusé : la connexion #%d ne relaie pas la connexion #%d")

namespace {

// The highest TypeGenreBaseDemandee.
constexpr uint32_t cGenreBaseMaxChargement = uint32_t(TypeGenreBaseDemandee::GBD_BaseSauvegarde);

}  // namespace

void TCommandeModificationChargementBase::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IServeur> serveur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur)) return;
  // A connection's base is its relay's word, no one else's.
  if (!serveur->RelaisDe(GetIdentEmetteur(), int32_t(FIdentConnexion)))
    throw Exception(Format(OrdresChargementBase_RS_PasUnRelais(), GetIdentEmetteur(), FIdentConnexion));
  serveur->GererGenreBaseDemandee(int32_t(FIdentConnexion), FGenreBase, FNomBase);
}

// DeserialiserRequete reads the fields back in exactly this order, the inherited ones first, so a
// field added or moved here must be added or moved there too.
void TCommandeModificationChargementBase::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIdentConnexion);
  AFormateur->EcrireString(FNomBase);
  AFormateur->EcrireCardinal(uint32_t(FGenreBase));
}

void TCommandeModificationChargementBase::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireCardinal(FIdentConnexion);
  AFormateur->LireString(FNomBase);
  // The kind goes through a 32-bit local so that its bound is tested before the cast: 4 passes as
  // the last kind, while 5 raises and leaves FGenreBase as it was.
  uint32_t genre = 0;
  AFormateur->LireCardinal(genre);
  // Written on 32 bits, kept in a byte: a value that names no kind is refused.
  if (genre > cGenreBaseMaxChargement) throw EReadError(Format(OrdresChargementBase_RS_GenreBaseInconnu(), genre));
  FGenreBase = TypeGenreBaseDemandee(genre);
}

void TCommandeSignalerDechargementBase::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IServeur> serveur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur)) return;
  const int32_t emetteur = GetIdentEmetteur();
  TypeClientIP client;
  // The first test fills client, which the next two rely on. An unknown sender, a direct
  // connection (its own parent) and a parent that is not a logged-in relay all end in the same
  // refusal.
  if (!serveur->LireClientConnecte(emetteur, client) || client.IdentConnexionParent == emetteur ||
      !serveur->RelaisDe(client.IdentConnexionParent, emetteur))
    throw Exception(Format(OrdresChargementBase_RS_PasUnRelais(), client.IdentConnexionParent, emetteur));
  serveur->GererGenreBaseDemandee(emetteur, TypeGenreBaseDemandee::GBD_Nul, QString());
}

void DeclarerMetaInfoOrdresChargementBase() {
  TCommandeModificationChargementBase::Class().DeclarerMetaInfoClasse();
  TCommandeSignalerDechargementBase::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TCommandeModificationChargementBase)
KS_CLASSE_DEFINIE(TCommandeSignalerDechargementBase)

}  // namespace ks
