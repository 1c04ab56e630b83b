#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(RecuperationBaseUtilisateurs, Refusee,
                    "La base des utilisateurs n'est fournie que par le contrôleur")
KS_CHAINE_RESSOURCE(RecuperationBaseUtilisateurs, SansLiaison,
                    "Pas de liaison avec le contrôleur : la base des utilisateurs n'a pas été récupérée")
KS_CHAINE_RESSOURCE(RecuperationBaseUtilisateurs, SansBase, "Pas de base des utilisateurs à mettre à jour")
KS_CHAINE_RESSOURCE(RecuperationBaseUtilisateurs, EnregistrementImpossible,
                    "La base des utilisateurs récupérée n'a pas pu être enregistrée : %s")

namespace recuperationbaseutilisateurs {

IBinaryFormatter& FormateurBinaireRecuperationUTI(IFormatter* AFormateur, bool AEcriture) {
  Ptr<IBinaryFormatter> binaire = Supports<IBinaryFormatter>(static_cast<IInterface*>(AFormateur));
  if (!binaire) {
    if (AEcriture) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    throw EReadError(Exception_RS_ErreurLectureFlux());
  }
  return *binaire;  // the formatter outlives the call
}

void LuRecuperationUTI(int32_t ACode) {
  if (ACode < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
}

void EcritRecuperationUTI(int32_t ACode) {
  if (ACode < 0) throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

}  // namespace recuperationbaseutilisateurs

TCommandeReseauBaseUtilisateurs::TCommandeReseauBaseUtilisateurs(IInterlocuteur* AContexte)
    : TCommandeReseau(AContexte) {
  SetReponseAttendue(true);
}

TCommandeRecupererBaseUtilisateurs::TCommandeRecupererBaseUtilisateurs(bool AutoLiberation)
    : TCommandeReseauBaseUtilisateurs(AutoLiberation) {}

TCommandeRecupererBaseUtilisateurs::TCommandeRecupererBaseUtilisateurs(IInterlocuteur* AContexte)
    : TCommandeReseauBaseUtilisateurs(AContexte) {}

TCommandeRecupererBaseUtilisateurs::~TCommandeRecupererBaseUtilisateurs() = default;

void TCommandeRecupererBaseUtilisateurs::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IGestionNetBaseUtilisateurs> gestion;
  TBaseXiUTI* base = TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) ? gestion->GetBaseXiUTI() : nullptr;
  // Only the owner's base (kind 1) is handed out: a copy never gives its
  // users and their passwords to whoever asks.
  if (!base || base->Genre() != 1) throw Exception(RecuperationBaseUtilisateurs_RS_Refusee());
  FFlux = std::make_unique<TMemoryStream>();
  gestion->EcrireDansFlux(FFlux.get(), FPartie == PartieUTISansUtilisateurs);
}

void TCommandeRecupererBaseUtilisateurs::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseauBaseUtilisateurs::SerialiserRequete(AFormateur);
  recuperationbaseutilisateurs::EcritRecuperationUTI(AFormateur->EcrireBoolean(FPartie != PartieUTIComplete));
}

void TCommandeRecupererBaseUtilisateurs::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseauBaseUtilisateurs::DeserialiserRequete(AFormateur);
  bool sansUtilisateurs = false;
  recuperationbaseutilisateurs::LuRecuperationUTI(AFormateur->LireBoolean(sansUtilisateurs));
  FPartie = sansUtilisateurs ? PartieUTISansUtilisateurs : PartieUTIComplete;
}

void TCommandeRecupererBaseUtilisateurs::SerialiserReponse(IFormatter* AFormateur) {
  using namespace recuperationbaseutilisateurs;
  TCommandeReseauBaseUtilisateurs::SerialiserReponse(AFormateur);
  EcritRecuperationUTI(AFormateur->EcrireBoolean(FPartie != PartieUTIComplete));
  TMemoryStream vide;
  EcritRecuperationUTI(FormateurBinaireRecuperationUTI(AFormateur, true).EcrireFlux(FFlux ? FFlux.get() : &vide));
}

void TCommandeRecupererBaseUtilisateurs::DeserialiserReponse(IFormatter* AFormateur) {
  using namespace recuperationbaseutilisateurs;
  TCommandeReseauBaseUtilisateurs::DeserialiserReponse(AFormateur);
  bool sansUtilisateurs = false;
  LuRecuperationUTI(AFormateur->LireBoolean(sansUtilisateurs));
  FPartie = sansUtilisateurs ? PartieUTISansUtilisateurs : PartieUTIComplete;
  // The size is bounded by the bytes left (LireFlux).
  auto flux = std::make_unique<TMemoryStream>();
  LuRecuperationUTI(FormateurBinaireRecuperationUTI(AFormateur, false).LireFlux(flux.get()));
  FFlux = std::move(flux);
}

void TCommandeRecupererBaseUtilisateurs::ChargerReponse() {
  Ptr<IGestionNetBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion->GetNetBaseUTI())
    throw Exception(RecuperationBaseUtilisateurs_RS_SansBase());
  if (!FFlux || FFlux->Size() == 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  // The whole users base is merged (rows kept under their idents keep their
  // numbers); the part without users replaces the content.
  if (FPartie == PartieUTIComplete)
    gestion->FusionnerDepuisFlux(FFlux.get());
  else
    gestion->LireDepuisFlux(FFlux.get(), false);
}

bool DemanderBaseUtilisateurs(uint8_t APartie, QString& AErreur) {
  AErreur.clear();
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> controleur;
  try {
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire))
      gestionnaire->Interlocuteur(int32_t(IdentifiantInterlocuteurControleurUTI), controleur);
  } catch (const Exception& e) {
    AErreur = e.Message();
    return false;
  }
  return DemanderBaseUtilisateurs(controleur.get(), APartie, AErreur);
}

bool DemanderBaseUtilisateurs(IInterlocuteur* AControleur, uint8_t APartie, QString& AErreur) {
  AErreur.clear();
  try {
    if (!AControleur) {
      AErreur = RecuperationBaseUtilisateurs_RS_SansLiaison();
      return false;
    }
    // Nothing to load into: nothing is asked.
    Ptr<IGestionNetBaseUtilisateurs> gestion;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion->GetNetBaseUTI()) {
      AErreur = RecuperationBaseUtilisateurs_RS_SansBase();
      return false;
    }
    Detenu<TCommandeRecupererBaseUtilisateurs> commande = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(AControleur);
    commande->FPartie = APartie;
    Ptr<IResultat> resultat;
    commande->Envoyer(TComportementSynchrone::Class(), AutorisationsRecuperationUTI, resultat);
    if (resultat && resultat->EstErreur()) {
      AErreur = resultat->GetMessage();
      return false;
    }
    commande->ChargerReponse();
    // The content taken is saved at once; a save that failed is this fetch's failure.
    if (TNetBaseUTI* base = gestion->GetNetBaseUTI(); base && !base->ErreurEnregistrement().isEmpty()) {
      AErreur = Format(RecuperationBaseUtilisateurs_RS_EnregistrementImpossible(), base->ErreurEnregistrement());
      return false;
    }
    return true;
  } catch (const Exception& e) {
    AErreur = e.Message();
    return false;
  }
}

void DeclarerMetaInfoRecuperationBaseUtilisateurs() { TCommandeRecupererBaseUtilisateurs::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TCommandeReseauBaseUtilisateurs)
KS_CLASSE_DEFINIE(TCommandeRecupererBaseUtilisateurs)

}  // namespace ks
