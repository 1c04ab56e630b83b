/*
 * Serves stored files piece by piece from shared memory copies, and defines the network order that
 * asks for a piece and brings it back. On the server, Traiter finds the base of the slot and its
 * provider, whose GetStream wraps Servir and turns exceptions into report codes. The state shared
 * by these calls is FAssociationIdentStream, which maps a row ident to its copy and the
 * connections still reading it. Table events and closed connections also remove entries from that
 * map, so a copy may vanish between two pieces and is then loaded again. The provider must be
 * detached from the server before the server goes.
 */
#include "network/flux/FichiersExternes.h"

#include <algorithm>

#include "core/events/Publisher.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ResultatFichierExterne.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ServicesFichierExterne.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/TransfertFlux.h"

namespace ks {

namespace {

using enum TypeCompteRenduActionFichierExterne;

// Report codes travel through GetStream and the order as bytes, so the enumeration is narrowed in
// this one place.
constexpr uint8_t CodeFichierExterne(TypeCompteRenduActionFichierExterne ACode) { return uint8_t(ACode); }

}  // namespace

// --- the provider -------------------------------------------------------------------------

TFournisseurFichiersExternes::TFournisseurFichiersExternes(TBaseXiKS* ABase, TQsServeur* AServeur)
    : FBaseXi(ABase), FServeur(AServeur) {
  AbonnerTable(true);
  AbonnerServeur(true);
}

// Both subscriptions hold a method bound to this object, so they must end before it does. After
// Detacher the server step does nothing, because FServeur is null.
TFournisseurFichiersExternes::~TFournisseurFichiersExternes() {
  AbonnerServeur(false);
  AbonnerTable(false);
}

// FServeur is cleared only after the unsubscription, which needs it. A second call, or the
// destructor later, then finds null and returns. The table is still followed and the copies stay.
void TFournisseurFichiersExternes::Detacher() {
  AbonnerServeur(false);
  FServeur = nullptr;
}

TFournisseurFichiersExternes* TFournisseurFichiersExternes::Creer(TBaseXiKS& ABase, TQsServeur* AServeur) {
  auto* fournisseur = new TFournisseurFichiersExternes(&ABase, AServeur);
  // The key is the abstract class, not the concrete one, because De looks the companion up under
  // that same key. The base owns the object from here on, so the returned pointer is only
  // borrowed.
  ABase.AjouterCompagnon(TCustomFournisseurFichiersExternes::Class(), fournisseur, true);
  return fournisseur;
}

TCustomFournisseurFichiersExternes* TFournisseurFichiersExternes::De(const TBaseXiKS& ABase) {
  return static_cast<TCustomFournisseurFichiersExternes*>(ABase.GetCompagnon(TCustomFournisseurFichiersExternes::Class()));
}

void TFournisseurFichiersExternes::AbonnerTable(bool AAbonner) {
  TPublisherBaseXi* publisher = FBaseXi->Publisher();
  if (!publisher) return;
  // Unsubscribing has to pass the same table, operation, article value and method as subscribing,
  // hence one shared value for both branches.
  const auto methode = Methode<&TFournisseurFichiersExternes::SurEvenementFichier>(this);
  if (AAbonner)
    publisher->AbonnerTable(FBaseXi->XiFichierExterne(), TypeOperation::cNotifGenerique, 0, methode);
  else
    publisher->DesabonnerTable(FBaseXi->XiFichierExterne(), TypeOperation::cNotifGenerique, 0, methode);
}

void TFournisseurFichiersExternes::AbonnerServeur(bool AAbonner) {
  if (!FServeur) return;
  auto& surClients =
      FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementsClientsConnectes>();
  const auto methode = Methode<&TFournisseurFichiersExternes::SurChangementsClientsConnectes>(this);
  if (AAbonner)
    surClients.Ajouter(methode);
  else
    surClients.Enlever(methode);
}

int32_t TFournisseurFichiersExternes::NombreConnexions(uint32_t ACle) const {
  const auto it = FAssociationIdentStream.find(ACle);
  return it == FAssociationIdentStream.end() ? 0 : int32_t(it->second->FEnsIdentsConnexion.size());
}

void TFournisseurFichiersExternes::GetStream(uint32_t AIdentConnexion, uint32_t ACle, uint8_t& ACompteRendu,
                                             TStream* AStream, int64_t ATailleATelecharger, int64_t APosition) {
  ACompteRendu = CodeFichierExterne(CRFEX_OK);
  try {
    ACompteRendu = Servir(AIdentConnexion, ACle, AStream, ATailleATelecharger, APosition);
  } catch (const Exception&) {
    ACompteRendu = CodeFichierExterne(CRFEX_ErreurIndetermine);
  } catch (const std::bad_alloc&) {
    ACompteRendu = CodeFichierExterne(CRFEX_ErreurIndetermine);
  }
  // A failure drops the copy for all its readers, not just for the caller. Another connection in
  // mid-download loses nothing but time: its next piece loads the file again.
  if (ACompteRendu != CodeFichierExterne(CRFEX_OK)) Oublier(ACle);
}

uint8_t TFournisseurFichiersExternes::Servir(uint32_t AIdentConnexion, uint32_t ACle, TStream* AStream,
                                             int64_t ATailleATelecharger, int64_t APosition) {
  TXiFichierExterne* table = FBaseXi->XiFichierExterne();
  // Ident 0 is never looked up and gives row number 0, which the next test answers as a missing
  // row.
  const uint32_t numero = ACle == 0 ? 0 : table->NumeroDepuisIdent(ACle);
  // Each connection is checked, also for a file another one made load.
  if (numero == 0 || !LectureFichierExterneAutorisee(*FBaseXi, table->Lire(numero)))
    return CodeFichierExterne(CRFEX_ArticleInexistant);
  auto it = FAssociationIdentStream.find(ACle);
  if (it == FAssociationIdentStream.end()) {
    // The entry enters the map only once the load has succeeded, so a failed load leaves nothing
    // behind and the next request tries the disk again.
    auto infos = std::make_unique<TInfosStream>();
    try {
      infos->FStream = table->ChargerFichier(numero);
      ++FNombreChargements;
    } catch (const EResultat& e) {
      // The exception may carry a result of another kind or none; the code is then the
      // undetermined error.
      const Ptr<IResultatFichierExterne> resultat = Supports<IResultatFichierExterne>(e.ResultatPorte());
      const uint8_t code = resultat ? uint8_t(resultat->GetCode()) : CodeFichierExterne(CRFEX_ErreurIndetermine);
      if (code == CodeFichierExterne(CRFEX_FichierInexistant))
        if (const Ptr<IServiceFichierExterne> service = ServiceBase<IServiceFichierExterne>(FBaseXi))
          service->GestionFichierPhysiqueAbsent(numero);
      return code;
    }
    it = FAssociationIdentStream.emplace(ACle, std::move(infos)).first;
  }
  TInfosStream& infos = *it->second;
  // Being a set, it counts a connection once however many pieces it asks. The connection is added
  // before the arguments are checked; if they are refused, GetStream removes the whole entry.
  infos.FEnsIdentsConnexion.insert(AIdentConnexion);
  TMemoryStream& flux = infos.FStream->Flux();
  const int64_t taille = flux.Size();
  // A position equal to the size is accepted: it yields no byte and counts as the last piece. An
  // empty file is thus finished by its first request, at position 0.
  if (!AStream || APosition < 0 || APosition > taille || ATailleATelecharger < 0)
    return CodeFichierExterne(CRFEX_ErreurCopieFlux);
  // With a file of 300000 bytes read by 65536, the piece at 196608 is full and the one at 262144
  // gets the 37856 bytes left. The piece limit also keeps the count within the int32_t that Write
  // takes.
  const int64_t nombre = std::min({taille - APosition, ATailleATelecharger, int64_t(TailleMaxMorceauFlux)});
  if (nombre > 0 && AStream->Write(flux.Memory() + APosition, int32_t(nombre)) != int32_t(nombre))
    return CodeFichierExterne(CRFEX_ErreurCopieFlux);
  if (APosition + nombre == taille) {
    infos.FEnsIdentsConnexion.remove(AIdentConnexion);
    // Oublier destroys the entry, so infos, flux and it must not be used after this line.
    if (infos.FEnsIdentsConnexion.isEmpty()) Oublier(ACle);
  }
  return CodeFichierExterne(CRFEX_OK);
}

void TFournisseurFichiersExternes::SurEvenementFichier(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  TXiFichierExterne* table = FBaseXi->XiFichierExterne();
  switch (operation) {
    case TypeOperation::cNotifAvantModification: {
      // The event comes before the change, so the table still holds the old row, while AArg points
      // to the new one. Without a new row to compare, the copy is dropped.
      const auto* avant = static_cast<const TypeFichierExterne*>(table->GetDonneesArticle(numero));
      const auto* apres = static_cast<const TypeFichierExterne*>(AArg);
      // A new name alone keeps the copy: its bytes are the same.
      if (avant && (!apres || apres->Taille != avant->Taille || apres->Checksum != avant->Checksum)) Oublier(avant->Ident);
      break;
    }
    case TypeOperation::cNotifAvantSuppression:
      // The row still exists at this point, which is why its ident can still be read from its
      // number.
      if (numero != 0) Oublier(table->IdentDepuisNumero(numero));
      break;
    case TypeOperation::cNotifAvantSuppressionBatch:
      // No single row is looked up for a batch, so every copy goes.
      FAssociationIdentStream.clear();
      break;
    default:
      break;
  }
}

void TFournisseurFichiersExternes::SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement) {
  switch (AEvenement.Changement) {
    case TypeGenreChangementTableCommunication::GCTC_Suppression:
      if (!AEvenement.InfosConnexions) return;
      for (const TypeInfosConnexion& info : *AEvenement.InfosConnexions)
        for (auto it = FAssociationIdentStream.begin(); it != FAssociationIdentStream.end();) {
          it->second->FEnsIdentsConnexion.remove(uint32_t(info.IdentConnexion));
          // No entry stays in the map without a reader. If connections 1 and 2 read a file,
          // closing 1 leaves the copy to 2, and closing 2 erases it. The iterator must come from
          // erase, since the erased one is no longer valid.
          it = it->second->FEnsIdentsConnexion.isEmpty() ? FAssociationIdentStream.erase(it) : std::next(it);
        }
      break;
    case TypeGenreChangementTableCommunication::GCTC_Finalisation:
      FAssociationIdentStream.clear();
      break;
    default:
      break;
  }
}

// --- the order ----------------------------------------------------------------------------

TOrdreTelechargementFichierExterne::TOrdreTelechargementFichierExterne(bool AutoLiberation)
    : TRequeteReseau(AutoLiberation) {
  SetReponseAttendue(true);
}

TOrdreTelechargementFichierExterne::TOrdreTelechargementFichierExterne(IInterlocuteur* AContexte, uint32_t AIndiceBase,
                                                                       uint32_t AIdentFichierExterne,
                                                                       const QString& ANomFichier, int64_t APosition,
                                                                       int64_t ATailleATelecharger)
    : TRequeteReseau(AContexte),
      FIdentFichierExterne(AIdentFichierExterne),
      FPosition(APosition),
      FTailleATelecharger(ATailleATelecharger),
      FIndiceBase(AIndiceBase),
      FNomFichier(ANomFichier) {
  SetReponseAttendue(true);
}

void TOrdreTelechargementFichierExterne::Traiter(Ptr<IResultat>& AResultat) {
  // The order is reset first, so an early return below leaves an empty piece and code 0, with
  // nothing remaining from an earlier call.
  AResultat = nullptr;
  FFlux.Clear();
  FCompteRendu = CodeFichierExterne(CRFEX_OK);
  // The slot arrives unsigned but the lookup takes a signed index: a value above INT32_MAX would
  // turn negative, so it is treated as no base.
  TNetBase* netBase = FIndiceBase > uint32_t(INT32_MAX) ? nullptr : GetNetBaseOuverte(int32_t(FIndiceBase));
  auto* base = netBase && netBase->EstChargee() ? dynamic_cast<TBaseXiKS*>(netBase->BaseXi()) : nullptr;
  TCustomFournisseurFichiersExternes* fournisseur = base ? TFournisseurFichiersExternes::De(*base) : nullptr;
  if (!fournisseur) return;
  // The connection ident comes from the order's sender, not from a field of the request; the read
  // check and the list of readers depend on it.
  fournisseur->GetStream(uint32_t(GetIdentEmetteur()), FIdentFichierExterne, FCompteRendu, &FFlux,
                         FTailleATelecharger, FPosition);
}

// DeserialiserRequete must read these fields in the same order and with the same types, after the
// inherited ones; a change here needs its twin there.
void TOrdreTelechargementFichierExterne::SerialiserRequete(IFormatter* AFormateur) {
  TRequeteReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIndiceBase);
  AFormateur->EcrireCardinal(FIdentFichierExterne);
  AFormateur->EcrireString(FNomFichier);
  AFormateur->EcrireInt64(FPosition);
  AFormateur->EcrireInt64(FTailleATelecharger);
}

void TOrdreTelechargementFichierExterne::DeserialiserRequete(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireCardinal(FIndiceBase);
  AFormateur->LireCardinal(FIdentFichierExterne);
  AFormateur->LireString(FNomFichier);
  AFormateur->LireInt64(FPosition);
  AFormateur->LireInt64(FTailleATelecharger);
}

void TOrdreTelechargementFichierExterne::SerialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::SerialiserReponse(AFormateur);
  AFormateur->EcrireCardinal(FIndiceBase);
  AFormateur->EcrireCardinal(FIdentFichierExterne);
  AFormateur->EcrireString(FNomFichier);
  // The count is written even when it is 0, because the reader expects it before the report code.
  AFormateur->EcrireCardinal(uint32_t(FFlux.Size()));
  if (FFlux.Size() > 0) AFormateur->EcrireOctets(FFlux.Memory(), int32_t(FFlux.Size()));
  AFormateur->EcrireCardinal(FCompteRendu);
}

void TOrdreTelechargementFichierExterne::DeserialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserReponse(AFormateur);
  AFormateur->LireCardinal(FIndiceBase);
  AFormateur->LireCardinal(FIdentFichierExterne);
  AFormateur->LireString(FNomFichier);
  uint32_t nombre = 0;
  AFormateur->LireCardinal(nombre);
  // A peer's count: one piece at most, and no more than the bytes left.
  if (nombre > TailleMaxMorceauFlux) throw EReadError(Exception_RS_ErreurLectureFlux());
  // The check stands before SetSize so that a count announced without its bytes reserves no
  // memory.
  AFormateur->VerifierReste(nombre);
  FFlux.SetSize(nombre);
  if (nombre > 0) AFormateur->LireOctets(FFlux.MemoireModifiable(), int32_t(nombre));
  // Back to the start, so that whoever reads the piece begins at its first byte.
  FFlux.SetPosition(0);
  uint32_t code = 0;
  AFormateur->LireCardinal(code);
  // The code is clamped rather than cut to a byte: 256 becomes 255, whereas a plain cast would
  // make it 0, which means success.
  FCompteRendu = uint8_t(std::min<uint32_t>(code, 255));
}

void DeclarerMetaInfoFichiersExternes() { TOrdreTelechargementFichierExterne::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TCustomFournisseurFichiersExternes)
KS_CLASSE_DEFINIE(TFournisseurFichiersExternes)
KS_CLASSE_DEFINIE(TOrdreTelechargementFichierExterne)

}  // namespace ks
