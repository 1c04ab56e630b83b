#include "database/formats/LectureEcritureCommandes.h"

#include <cstdint>
#include <cstring>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/SerialisateurParametre.h"
#include "core/system/Stream.h"
#include "database/donnees/NetXi.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/formats/NetFormatter.h"
#include "database/resultats/ContexteSerialisation.h"

namespace ks {

// The keys keep the unit that declared them first: the language modules know them so.
KS_CHAINE_RESSOURCE(CommandesModifications, ErreursRejeu, "Erreurs au rejeu des commandes de modification")
KS_CHAINE_RESSOURCE(CommandesModifications, CommandeIllisible, "Commande n° %d illisible")
KS_CHAINE_RESSOURCE(CommandesModifications, CommandeNonAppliquee, "Commande n° %d (%s) non appliquée")

namespace lectureecriturecommandes {

// Empties the working stream however the work ends.
class TViderFluxTravail {
 public:
  explicit TViderFluxTravail(TMemoryStream* AFlux) : FFlux(AFlux) {}
  ~TViderFluxTravail() { FFlux->Clear(); }
  TViderFluxTravail(const TViderFluxTravail&) = delete;
  TViderFluxTravail& operator=(const TViderFluxTravail&) = delete;

 private:
  TMemoryStream* FFlux;
};

// A little-endian Int32 at ADestination; the end.
uint8_t* EcrireEntier32Commande(uint8_t* ADestination, uint32_t AValeur) {
  std::memcpy(ADestination, &AValeur, 4);
  return ADestination + 4;
}

// The CMD tag as the base-file formatter writes it: a string of 3 bytes.
constexpr uint8_t TagCommandeEcrit[7] = {3, 0, 0, 0, 'C', 'M', 'D'};

}  // namespace lectureecriturecommandes

TLectureEcritureCommandesModifications::TLectureEcritureCommandesModifications(IListeNetFormatterClass* AListe,
                                                                               IContexteSerialisation* AContexte,
                                                                               TBaseXi* ABaseXi)
    : FListeNetFormatterClass(AListe),
      FContexteSerialisation(AContexte),
      FStreamTravail(new TMemoryStream),
      FFormatter(NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, FStreamTravail)),
      FBaseXi(ABaseXi) {
  FFormatter->SetContexteSerialisation(AContexte);
  FNetFormatter = AListe->ClasseCourante()->CreerSurFormateur(FFormatter.get());
  FNetFormatter->SetContexteSerialisation(AContexte);
  if (auto* format = dynamic_cast<TNetDatabaseFormatter*>(FNetFormatter.get()))
    FFormatDirect =
        format->GetEncodage() == TypeEncodageFormateur::UTF8 &&
        &static_cast<const TNetDatabaseFormatterClass&>(format->ClassType()).SelectionCommandes() ==
            &TFSFichierCommandes::Class();
}

TLectureEcritureCommandesModifications::~TLectureEcritureCommandesModifications() = default;

void TLectureEcritureCommandesModifications::SerialiserCommande(TCommandeModification* ACommande,
                                                                TypeCommandeSerialisee& AResultat) {
  const lectureecriturecommandes::TViderFluxTravail vider(FStreamTravail);
  FStreamTravail->Clear();
  Ptr<IResultat> erreur;
  FNetFormatter->EcrireCommande(ACommande, erreur);
  if (erreur) erreur->CreerException()->Declencher();
  AResultat.Flux.assign(FStreamTravail->Memory(), FStreamTravail->Memory() + FStreamTravail->Size());
  AResultat.Actions = ACommande->Actions();
}

void TLectureEcritureCommandesModifications::SerialiserModificationArticle(TArticleNetXiSerialise* AInstantane,
                                                                          TypeActionNetXi AAction,
                                                                          TypeCommandeSerialisee& AResultat) {
  if (!FCommandeArticle) FCommandeArticle = Nouveau<TCommandeModificationArticleElementaire>();
  if (FEcritureDirecte && FFormatDirect && AInstantane) {
    if (EcrireModificationArticleDirecte(*AInstantane, AAction, AResultat.Flux)) {
      // What the command retargeted on the snapshot would answer.
      AResultat.Actions = ActionsCommandeToutes;
      ++FNombreEcrituresDirectes;
      return;
    }
    AResultat.Flux.clear();
  }
  FCommandeArticle->Recibler(AInstantane, AAction);
  // The command keeps neither the snapshot nor its table once written.
  struct TRelacherInstantane {
    TCommandeModificationArticleElementaire& Commande;
    ~TRelacherInstantane() { Commande.Recibler(nullptr, TypeActionNetXi::Creation); }
  } relacher{*FCommandeArticle};
  SerialiserCommande(FCommandeArticle.get(), AResultat);
}

// The bytes are those of TNetDatabaseFormatter::EcrireCommande for the
// command retargeted on the snapshot (TCommandeModificationArticleElementaire
// ::EcrireChamps, TArticleNetXiSerialise::SerialiserFichierCommandes), made
// without a formatter call per value: "CMD", the Int32 size of the rest, the
// short name (as the formatter writes it, taken from it once), the table's
// name, the action (Int32), then the snapshot as a counted block: its ident,
// the byte size of the stored layout and the stored record's image (the
// bytes the binary formatter writes field by field, TImageRecordBinaire).
// A change to any of them changes this writer too; the tests write the same
// commits both ways and compare the files.
bool TLectureEcritureCommandesModifications::EcrireModificationArticleDirecte(TArticleNetXiSerialise& AInstantane,
                                                                              TypeActionNetXi AAction,
                                                                              TByteDynArray& AOctets) {
  using namespace lectureecriturecommandes;
  TNetXi* netxi = AInstantane.NetXi();
  const TImageRecordBinaire* image =
      netxi && netxi->Serialisateur() ? netxi->Serialisateur()->ImageRecord() : nullptr;
  if (!image) return false;
  // A name with a lone surrogate is encoded by the formatter's own way.
  const QString& nom = netxi->NomDonnee();
  const int64_t longueurNom = LongueurUtf8(nom);
  if (longueurNom < 0) return false;
  int64_t tailleRecord = 0;
  try {
    tailleRecord = image->Taille(AInstantane.Enregistrement());
  } catch (const Exception&) {
    return false;  // the formatter's writing answers it as it does
  }
  if (FNomCourtArticle.empty()) {
    Ptr<IMetaInfoClasse> meta;
    {
      TVerrouMetaInfo verrou;
      meta = FCommandeArticle->GetMetaInfoClasse();
    }
    if (!meta) return false;
    const TViderFluxTravail vider(FStreamTravail);
    FStreamTravail->Clear();
    FNetFormatter->EcrireMetaInfo(meta.get());
    FNomCourtArticle.assign(FStreamTravail->Memory(), FStreamTravail->Memory() + FStreamTravail->Size());
  }
  const int64_t bloc = 4 + 4 + tailleRecord;
  const int64_t reste = int64_t(FNomCourtArticle.size()) + 4 + longueurNom + 4 + 4 + bloc;
  if (reste > INT32_MAX - int64_t(sizeof TagCommandeEcrit) - 4) return false;
  AOctets.resize(std::size_t(int64_t(sizeof TagCommandeEcrit) + 4 + reste));
  uint8_t* d = AOctets.data();
  std::memcpy(d, TagCommandeEcrit, sizeof TagCommandeEcrit);
  d = EcrireEntier32Commande(d + sizeof TagCommandeEcrit, uint32_t(reste));
  std::memcpy(d, FNomCourtArticle.data(), FNomCourtArticle.size());
  d = EcrireEntier32Commande(d + FNomCourtArticle.size(), uint32_t(longueurNom));
  d = EcrireUtf8(d, nom);
  d = EcrireEntier32Commande(d, uint32_t(uint8_t(AAction) & 0x7F));
  d = EcrireEntier32Commande(d, uint32_t(bloc));
  d = EcrireEntier32Commande(d, AInstantane.Ident());
  d = EcrireEntier32Commande(d, uint32_t(netxi->TailleEnregistrement()));
  image->Ecrire(d, AInstantane.Enregistrement());
  return true;
}

Ptr<IResultat> TLectureEcritureCommandesModifications::LireCommandes(const TByteDynArray& AOctets) {
  const lectureecriturecommandes::TViderFluxTravail vider(FStreamTravail);
  FStreamTravail->Clear();
  if (!AOctets.empty()) FStreamTravail->Write(AOctets.data(), int32_t(AOctets.size()));
  FStreamTravail->SetPosition(0);
  Ptr<IResultat> erreurs;
  const QString titre = CommandesModifications_RS_ErreursRejeu();
  for (int32_t rang = 1; FNetFormatter->CommandeSuit(); ++rang) {
    Ptr<TCommandeModification> commande;
    Ptr<IResultat> erreurLecture;
    try {
      FNetFormatter->LireCommande(commande, erreurLecture);
    } catch (const Exception& e) {
      erreurLecture = Nouveau<TErreur>(e.Message());
      commande = nullptr;
    }
    if (erreurLecture || !commande) {
      Ptr<IResultat> parent = Nouveau<TErreur>(Format(CommandesModifications_RS_CommandeIllisible(), rang));
      if (erreurLecture) parent->AjouterResultat(erreurLecture.get());
      AjouterErreur(parent.get(), erreurs, titre);
      // What follows an unreadable command can no longer be found.
      if (!commande) break;
    }
    Ptr<IResultat> erreurTraitement;
    try {
      commande->Traiter(erreurTraitement);
    } catch (const Exception& e) {
      erreurTraitement = Nouveau<TErreur>(e.Message());
    }
    if (erreurTraitement) {
      Ptr<IResultat> parent =
          Nouveau<TErreur>(Format(CommandesModifications_RS_CommandeNonAppliquee(), rang, commande->ClassName()));
      parent->AjouterResultat(erreurTraitement.get());
      AjouterErreur(parent.get(), erreurs, titre);
    }
  }
  if (erreurs) SignalerCommandesNonRejouees(FBaseXi, erreurs.get());
  return erreurs;
}

KS_CLASSE_DEFINIE(TLectureEcritureCommandesModifications)

}  // namespace ks
