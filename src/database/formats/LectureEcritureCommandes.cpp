#include "database/formats/LectureEcritureCommandes.h"

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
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
  FCommandeArticle->Recibler(AInstantane, AAction);
  // The command keeps neither the snapshot nor its table once written.
  struct TRelacherInstantane {
    TCommandeModificationArticleElementaire& Commande;
    ~TRelacherInstantane() { Commande.Recibler(nullptr, TypeActionNetXi::Creation); }
  } relacher{*FCommandeArticle};
  SerialiserCommande(FCommandeArticle.get(), AResultat);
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

}  // namespace ks
