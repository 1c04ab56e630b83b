// The persisted base: examining a file, opening it with the first lock mode
// that works, reading it into the in-memory base (from its file, or from a
// stream received whole), reading its parameters alone, and creating a new
// base file.
//
// Opening never leaves a half-read base behind: any failure after the file
// was taken closes the file and the base.
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/Progression.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Clavier.h"
#include "core/system/Fichiers.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/ContexteSerialisation.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/netbase/NetFormatter.h"
#include "database/netbase/NetXi.h"
#include "database/netbase/ResultatsNetBase.h"
#include "database/verification/VerificationBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBaseLecture, FichierInexistant, "Le fichier n'existe pas !")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierUtilise, "Le fichier est utilisé par un autre processus")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierInvalide, "Fichier invalide")
KS_CHAINE_RESSOURCE(NetBaseLecture, VersionUlterieure, "Lecture de base ultérieure impossible")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreurLectureBase, "Erreur lecture base")
KS_CHAINE_RESSOURCE(NetBaseLecture, PatchsCorrectifs, "PATCHS CORRECTIFS")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreursDepuisFichiers, "Erreurs LireBaseDepuisFichiers")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreursDepuisStream, "Erreurs LireBaseDepuisStream")
KS_CHAINE_RESSOURCE(NetBaseLecture, ConversionBase, "Conversion de la base de %s en %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, LectureBase, "Lecture de la base %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, CreationBase, "Création de la base %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierNonVerrouille, "Fichier %s non verrouillé")

namespace netbaselecture {

// The in-memory base's events silenced for a block.
class TSilenceBaseXiLecture {
 public:
  explicit TSilenceBaseXiLecture(TBaseXi* ABaseXi) : FPublisher(ABaseXi ? ABaseXi->Publisher() : nullptr) {
    if (FPublisher) FPublisher->InhiberEvenementsBase();
  }
  ~TSilenceBaseXiLecture() { Retablir(); }
  void Retablir() {
    if (FPublisher) FPublisher->DesinhiberEvenementsBase();
    FPublisher = nullptr;
  }
  TSilenceBaseXiLecture(const TSilenceBaseXiLecture&) = delete;
  TSilenceBaseXiLecture& operator=(const TSilenceBaseXiLecture&) = delete;

 private:
  TPublisherBaseXi* FPublisher;
};

// The modes to try: those given, else the instanciator's.
std::vector<TypeModeOuvertureFichier> ModesOuvertureLecture(const std::vector<TypeModeOuvertureFichier>& AModes,
                                                           TCustomInstanciateurBase* AInstanciateur) {
  if (!AModes.empty() || !AInstanciateur) return AModes;
  return AInstanciateur->ModesOuverture();
}

// The abandon of a reading made ready to leave the base: the gathered
// errors as its result (titled when there are none yet), message and title by cause.
void PreparerAbandonLecture(EExceptionAbandonLecture& AAbandon, Ptr<IResultat>& AErreurs) {
  if (!AErreurs) AErreurs = Nouveau<TErreur>(NetBaseLecture_RS_ErreurLectureBase());
  AAbandon.AjouterResultatParent(AErreurs.get());
  AAbandon.DeterminerMessageEtTitreSelonCause();
}

EExceptionAbandonLecture AbandonLectureInconnu(Ptr<IResultat>& AErreurs) {
  if (!AErreurs) AErreurs = Nouveau<TErreur>(NetBaseLecture_RS_ErreurLectureBase());
  EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::ErreurInconnue, AErreurs.get());
  abandon.DeterminerMessageEtTitreSelonCause();
  return abandon;
}

// "Conversion de la base de <file version> en <program version>", the texts
// of the application information (4 numbers; the file's for an undefined
// kind of application and the file's product).
QString TexteConversionNetBase(const TypeVersion& AVersionFichier, uint8_t AProduit) {
  Ptr<IInformationApplication> information;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information))
    return Format(NetBaseLecture_RS_ConversionBase(), AVersionFichier.EnChaine(QStringLiteral("."), 0), QString());
  return Format(NetBaseLecture_RS_ConversionBase(),
                information->LibelleVersionAutre(AVersionFichier, 4, 0, TypeGenreApplicationQuarn::GAQ_Indefini,
                                                 TypeProduitQuarnSolvane(AProduit)),
                information->LibelleVersion(4));
}

void ProgressionPlageLecture(IProgression* AProgression, uint32_t AMaximum) {
  if (!AProgression) return;
  AProgression->SetValeurMin(0);
  AProgression->SetValeurMax(AMaximum);
  AProgression->SetValeur(0);
}

}  // namespace netbaselecture

using netbaselecture::ProgressionPlageLecture;
using netbaselecture::TSilenceBaseXiLecture;

// ---------------------------------------------------------------------------
// Read providers.

Ptr<TFichierReseau> FichierReseauDe(IFichierNetBase* AFichier) {
  TFichierNetBase* fichier = dynamic_cast<TFichierNetBase*>(AFichier);
  return fichier ? Ptr<TFichierReseau>(fichier->FichierReseau()) : Ptr<TFichierReseau>();
}

TFournisseurFluxLecture::~TFournisseurFluxLecture() = default;

void TFournisseurFluxLecture::Preparer(IFichierNetBase* AFichier) {
  auto* flux = new TMemoryStream;
  FTemporaire = Nouveau<TFichierReseau>(flux, nullptr, true);
  RemplirFlux(flux, AFichier);
  flux->SetPosition(0);
  FAncien = FichierReseauDe(AFichier);
  AFichier->SetFichierOuvert(FTemporaire);
}

void TFournisseurFluxLecture::Restaurer(IFichierNetBase* AFichier) {
  AFichier->SetFichierOuvert(FAncien);
  FAncien = nullptr;
  FTemporaire = nullptr;
}

void TFournisseurFluxLectureFichiersVerrouilles::RemplirFlux(TMemoryStream* AFlux, IFichierNetBase* AFichier) {
  IBinaryFormatter* ouvert = AFichier->GetFichierOuvert();
  if (!ouvert || !ouvert->GetFlux())
    throw EExceptionLectureFichier(
        Nouveau<TErreur>(Format(NetBaseLecture_RS_FichierNonVerrouille(), AFichier->GetNomFichier())).get());
  TStream* source = ouvert->GetFlux();
  const int64_t taille = source->Size();
  source->SetPosition(0);
  if (taille < 0 || AFlux->CopyFrom(*source, taille) != taille) throw EExceptionLectureFichier();
}

void TFournisseurFluxLectureFluxAgglomere::RemplirFlux(TMemoryStream* AFlux, IFichierNetBase* AFichier) {
  FFormateur->LireFlux(AFlux);
}

// ---------------------------------------------------------------------------
// Examining.

int32_t TNetBase::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                 uint8_t AProduit, const TypeVersion& AVersion) {
  if (ACode == 1 && TypeVersion(VersionProgramme(), 3) < TypeVersion(AVersion, 3)) {
    AErreur = Nouveau<TErreur>(NetBaseLecture_RS_VersionUlterieure());
    return -1;
  }
  return 0;
}

void TNetBase::ExaminerFichier(const QString& ANomFichier, uint8_t& AProduit, TypeVersion& AVersion) {
  AProduit = 0;
  AVersion = TypeVersion();
  const TNetFormatterClass* classe = nullptr;
  int32_t code = -1;
  if (FListeNetFormatterClass)
    code = FListeNetFormatterClass->ExaminerFichier(ANomFichier, classe, AProduit, AVersion);
  else if (!TFile::Exists(ANomFichier))
    code = -3;
  Ptr<IResultat> erreur;
  if (AccepterExamen(FListeNetFormatterClass.get(), code, erreur, AProduit, AVersion) > 0) return;
  if (erreur) throw EExceptionNet(erreur.get());
  const QString message = code == -3   ? NetBaseLecture_RS_FichierInexistant()
                          : code == -2 ? NetBaseLecture_RS_FichierUtilise()
                                       : NetBaseLecture_RS_FichierInvalide();
  throw EExceptionNet(Nouveau<TErreur>(message).get());
}

// ---------------------------------------------------------------------------
// Opening with lock modes.

void TNetBase::OuvrirFichier(const std::vector<TypeModeOuvertureFichier>& AModes,
                             IGestionResultatVerrouillageFichier* AGestion, IQuestionBackupNetBase* AQuestionBackup) {
  IGestionResultatVerrouillageFichier* gestion = AGestion ? AGestion : FGestionVerrouillage.get();
  IFichierNetBase* fichier = FFichierNetBase.get();
  if (!fichier) return;
  Ptr<IResultat> derniere;
  for (size_t i = 0; i < AModes.size(); ++i) {
    const TypeModeOuvertureFichier mode = AModes[i];
    fichier->Fermer();
    Ptr<IResultat> erreur;
    bool reussi = false;
    try {
      if (EtatActif(EtatNetBaseCreation) || EtatActif(EtatNetBaseEnregistrerSousCopie)) {
        if (fichier->Existe())
          fichier->Ouvrir(mode, false, erreur);
        else
          fichier->Creer(mode, erreur);
        reussi = !erreur;
      } else if (fichier->Existe()) {
        fichier->Ouvrir(mode, false, erreur);
        reussi = !erreur;
      } else if (EtatActif(EtatNetBaseSauvegardeComplete)) {
        fichier->Creer(mode, erreur);
        reussi = !erreur;
      } else {
        // A missing file is left unopened: whoever reads it says so.
        reussi = true;
      }
    } catch (const Exception& e) {
      erreur = Nouveau<TErreur>(e.Message());
      reussi = false;
    }
    if (reussi) {
      FModeOuverture = mode;
      if (gestion) gestion->ModeObtenu(this, mode);
      QString backup;
      if (mode != TypeModeOuvertureFichier::GOF_LectureSeule &&
          mode != TypeModeOuvertureFichier::GOF_LectureSeuleExclusive && AQuestionBackup &&
          AQuestionBackup->RecupererBackup(fichier->GetNomFichier(), backup))
        throw EExceptionAbandonPourRecuperationBackup(backup, nullptr);
      return;
    }
    derniere = erreur;
    fichier->Fermer();
    const bool suivant = i + 1 < AModes.size();
    if (gestion)
      gestion->ModeEchoue(this, mode, fichier, suivant, suivant ? AModes[i + 1] : TypeModeOuvertureFichier::GOF_Aucun);
  }
  // No mode opened the file: the last refusal says why.
  throw EExceptionVerrouillageFichier(derniere.get());
}

// ---------------------------------------------------------------------------
// Reading the data.

void TNetBase::LireBase(IFournisseurFluxLecture* AFournisseur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  const QString titre = NetBaseLecture_RS_ErreurLectureBase();
  Ptr<IResultat> erreurs;
  // The converters serve this reading only, however it ends.
  struct TFinLectureNetBase {
    TNetBase* Base;
    ~TFinLectureNetBase() { Base->LibererConvertisseurs(); }
  } fin{this};
  try {
    if (FGestionnaireApplication && FBaseXi)
      FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBaseXi, TypeOperationOuverture::cNotifAvantOuverture);
    DeclencherEvenement(TypeEvenementNetBase::evt_AvantLectureDonnees);
    Ptr<IResultat> erreur;
    AvantLectureBase(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);

    DesactiverEtat(EtatNetBaseChargee);
    TSilenceBaseXiLecture silence(FBaseXi);
    {
      TEtatNetBaseTemporaire lecture(this, EtatNetBaseLecture);
      QStringList classesLues;
      erreur = nullptr;
      if (FFichierNetBase) {
        struct TRestaurationFournisseur {
          IFournisseurFluxLecture* Fournisseur;
          IFichierNetBase* Fichier;
          bool Prepare = false;
          ~TRestaurationFournisseur() {
            if (Prepare) Fournisseur->Restaurer(Fichier);
          }
        } restauration{AFournisseur, FFichierNetBase.get()};
        try {
          if (AFournisseur) {
            AFournisseur->Preparer(FFichierNetBase.get());
            restauration.Prepare = true;
          }
          FFichierNetBase->Lire(&classesLues, AProgression, erreur);
        } catch (const EExceptionFormatFichierInconnu& e) {
          throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue,
                                         e.ResultatPorte().get());
        } catch (const EExceptionLectureFichier& e) {
          throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue,
                                         e.ResultatPorte().get());
        }
      }
      AjouterErreur(erreur.get(), erreurs, titre);
      if (FBaseXi) {
        const bool flag = EtatActif(EtatNetBaseFluxRecu) && !EtatActif(EtatNetBaseSansInitiaux21);
        for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i) {
          TXiClientServeur_* table = FBaseXi->GetTableFromIndex(i);
          if (!classesLues.contains(table->ClassName())) FBaseXi->CreerArticlesInitiaux(&table->ClassType(), flag);
        }
        FBaseXi->ApresChargementTables();
      }
      if (FConvertisseurs) {
        erreur = nullptr;
        const TEcouteurErreursNetBase ecouteur = std::exchange(FEcouteurErreurs, TEcouteurErreursNetBase());
        struct TRetourEcouteur {
          TEcouteurErreursNetBase& Place;
          TEcouteurErreursNetBase Ecouteur;
          ~TRetourEcouteur() { Place = Ecouteur; }
        } retour{FEcouteurErreurs, ecouteur};
        FConvertisseurs->TraiterPostLecture(erreur);
        AjouterErreur(erreur.get(), erreurs, titre);
      }
    }
    if (EtatActif(EtatNetBaseFluxRecu) && !EtatActif(EtatNetBaseSansApresLecture) && FInstanciateur)
      FInstanciateur->ApresLecture(this);
    DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
    if (!EtatActif(EtatNetBaseSansVerificateur) && FInstanciateur)
      SetVerificateur(FInstanciateur->CreerVerificateur(FBaseXi));

    erreur = nullptr;
    Etape(4, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (FInstanciateur)
      if (Ptr<IListePatcheursNetBase> patcheurs = FInstanciateur->CreerListePatcheurs()) {
        const bool forcer = TypeVersion(FVersionDonnees, 3) < TypeVersion(VersionProgramme(), 3) ||
                            EtatActif(EtatNetBasePatchsForces);
        Ptr<IResultat> erreurPatchs;
        patcheurs->Appliquer(this, forcer, erreurPatchs);
        Ptr<IResultat> titrePatchs;
        AjouterErreur(erreurPatchs.get(), titrePatchs, NetBaseLecture_RS_PatchsCorrectifs());
        AjouterErreur(titrePatchs.get(), erreurs, titre);
      }
    erreur = nullptr;
    ApresLectureBase(erreurs, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);

    ActiverEtat(EtatNetBaseChargee);
    silence.Retablir();
    DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
    if (FGestionnaireApplication && FBaseXi)
      FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBaseXi, TypeOperationOuverture::cNotifApresOuverture);
  } catch (EExceptionLectureCommandesSurConversion&) {
    throw;
  } catch (EExceptionAbandonLecture& e) {
    netbaselecture::PreparerAbandonLecture(e, erreurs);
    throw;
  } catch (EExceptionNet& e) {
    AjouterErreur(e.GetResultat().get(), erreurs, titre);
    throw netbaselecture::AbandonLectureInconnu(erreurs);
  } catch (const Exception& e) {
    AjouterErreur(Nouveau<TErreur>(e.Message()).get(), erreurs, titre);
    throw netbaselecture::AbandonLectureInconnu(erreurs);
  }
  AErreur = erreurs;
}

void TNetBase::RelireBase(IProgression* AProgression) {
  // The base is emptied first, as before any reading of a file: read over
  // its own records, the file's were refused as doubles (errors dropped),
  // the records gone from the file stayed, and each table's ident counter
  // went back to the head's, so that its next creation took an ident in use.
  ViderBase();
  Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur = Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
  Ptr<IResultat> erreur;
  LireBase(fournisseur.get(), AProgression, erreur);
}

// ---------------------------------------------------------------------------
// Opening a base from its files.

void TNetBase::LireBaseDepuisFichiers(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                      Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestion,
                                      IQuestionBackupNetBase* AQuestionBackup, IProgression* AProgression) {
  // One compaction per opening: a file still unreadable after it is abandoned.
  bool dejaCompacte = false;
  for (;;) {
    AErreur = nullptr;
    FIdentifiant.clear();
    FFlags = 0;
    FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;
    uint8_t produit = 0;
    TypeVersion versionFichier;
    ExaminerFichier(ANomFichier, produit, versionFichier);
    FProduitFormat = produit;
    SetVersions(versionFichier, true);
    SetNomFichier(ANomFichier, false);

    bool compactage = false;
    Ptr<IResultat> erreurs;
    try {
      OuvrirFichier(netbaselecture::ModesOuvertureLecture(AModes, FInstanciateur.get()), AGestion, AQuestionBackup);
      ViderBase();
      const bool patchsForces = FAutoriserPatchsForces && SondeClavier().ToucheMajusculeEnfoncee();
      if (patchsForces) ActiverEtat(EtatNetBasePatchsForces);
      AvantLectureDonnees();
      if (AProgression) {
        const TypeVersion programme = VersionProgramme();
        if (TypeVersion(versionFichier, 3) < TypeVersion(programme, 3) || EtatActif(EtatNetBasePatchsForces))
          AProgression->ChangeTitre(netbaselecture::TexteConversionNetBase(versionFichier, FProduitFormat));
        else
          AProgression->ChangeTitre(Format(NetBaseLecture_RS_LectureBase(), FNomFichier));
        ProgressionPlageLecture(AProgression, NombreNetDonnees() + 1);
      }
      Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur =
          Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
      Ptr<IResultat> erreur;
      LireBase(fournisseur.get(), AProgression, erreur);
      AjouterErreur(erreur.get(), erreurs, NetBaseLecture_RS_ErreursDepuisFichiers());
      if (AParametresUtilisateurs(1)) {
        ChargerParametresUtilisateur(1, 0, AProgression, 0);
      } else if (ApresParametresUtilisateurs()) {
        erreur = nullptr;
        ParametresUtilisateursParDefaut(erreur);
      }
      SetVersions(VersionProgramme(), false);
      ApresOuvertureFichiers(versionFichier, false, AProgression);
      ApresOuverture();
      DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
      if (FVerificateur) {
        Ptr<IErreur> erreurVerification;
        FVerificateur->VerifierApresLecture(erreurVerification);
        AjouterErreur(static_cast<IResultat*>(erreurVerification.get()), erreurs, NetBaseLecture_RS_ErreurLectureBase());
      }
    } catch (const EExceptionLectureCommandesSurConversion&) {
      compactage = true;
    } catch (const Exception& e) {
      // Nothing half-read stays: the file and the base are closed, then the failure goes on.
      if (FEcouteurErreurs) {
        const auto* resultat = dynamic_cast<const EResultat*>(&e);
        FEcouteurErreurs(this, resultat ? resultat->ResultatPorte().get() : erreurs.get());
      }
      DesactiverEtat(EtatNetBasePatchsForces);
      if (AProgression) AProgression->Masquer();
      if (FFichierNetBase) FFichierNetBase->Fermer();
      Fermer();
      ApresEchecOuverture();
      throw;
    }
    if (FEcouteurErreurs) FEcouteurErreurs(this, erreurs.get());
    DesactiverEtat(EtatNetBasePatchsForces);
    if (AProgression) AProgression->Masquer();
    if (!compactage) {
      AErreur = erreurs;
      return;
    }
    const uint8_t produitFichier = FProduitFormat;
    if (FFichierNetBase) FFichierNetBase->Fermer();
    Fermer();
    ApresEchecOuverture();
    if (dejaCompacte || !FCompactage ||
        !FCompactage->Compacter(ANomFichier, produitFichier, AProgression, versionFichier))
      throw netbaselecture::AbandonLectureInconnu(erreurs);
    dejaCompacte = true;
    // Compacted: the base is opened again from the start.
  }
}

// ---------------------------------------------------------------------------
// Opening from one received stream.

void TNetBase::LireBaseDepuisStream(IBinaryFormatter* AFormateur, IBinaryFormatter* AFormateurParametres,
                                    Ptr<IResultat>& AErreur, IProgression* AProgression) {
  AErreur = nullptr;
  TEtatNetBaseTemporaire fluxRecu(this, EtatNetBaseFluxRecu);
  Ptr<IResultat> erreurs;
  Ptr<TFournisseurFluxLectureFluxAgglomere> fournisseur = Nouveau<TFournisseurFluxLectureFluxAgglomere>(AFormateur);
  Ptr<IResultat> erreur;
  try {
    LireBase(fournisseur.get(), AProgression, erreur);
  } catch (const Exception&) {
    // Nothing half-read stays: the base is closed, then the failure goes on.
    if (FEcouteurErreurs) FEcouteurErreurs(this, erreurs.get());
    Fermer();
    throw;
  }
  AjouterErreur(erreur.get(), erreurs, NetBaseLecture_RS_ErreursDepuisStream());
  if (EtatActif(EtatNetBaseFluxRecuComplet)) SetVersions(VersionProgramme(), false);
  if (AFormateurParametres) {
    erreur = nullptr;
    LireParametresUtilisateurs(AFormateurParametres, AProgression, erreur, nullptr);
  }
  ApresOuverture();
  DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
  if (FVerificateur) {
    Ptr<IErreur> erreurVerification;
    FVerificateur->VerifierApresLecture(erreurVerification);
    AjouterErreur(static_cast<IResultat*>(erreurVerification.get()), erreurs, NetBaseLecture_RS_ErreurLectureBase());
  }
  if (FEcouteurErreurs) FEcouteurErreurs(this, erreurs.get());
  AErreur = erreurs;
}

// ---------------------------------------------------------------------------
// The parameters alone.

bool TNetBase::LireParametresSeuls(const QString& ANomFichier) {
  if (!TFile::Exists(ANomFichier) || !FFichierNetBase) return false;
  try {
    uint8_t produit = 0;
    TypeVersion version;
    ExaminerFichier(ANomFichier, produit, version);
    FProduitFormat = produit;
    SetVersions(version, true);
    SetNomFichier(ANomFichier, false);
    OuvrirFichier({TypeModeOuvertureFichier::GOF_LectureSeule}, nullptr, nullptr);
    ViderBase();
    const TNetFormatterClass* classe =
        FListeNetFormatterClass ? FListeNetFormatterClass->ReconnaitreFichierNetBase(FFichierNetBase.get()) : nullptr;
    if (!classe) throw EExceptionFormatFichierInconnu();
    Detenu<TNetFormatter> formateur = classe->CreerSurFichier(FFichierNetBase.get());
    formateur->SetContexteSerialisation(FContexteSerialisation.get());
    TSilenceBaseXiLecture silence(FBaseXi);
    Ptr<IResultat> erreur;
    formateur->LireParametres(erreur);
    if (erreur) throw EExceptionLectureFichier(erreur.get());
    return true;
  } catch (const Exception&) {
    // The question is answered, never raised.
    return false;
  }
}

// ---------------------------------------------------------------------------
// Creating a new base.

void TNetBase::CreerNouvelleBase(TRemplissageNetBase ARemplir, bool AComplete) {
  try {
    const TNetFormatterClass* classe = FListeNetFormatterClass ? FListeNetFormatterClass->ClasseCourante() : nullptr;
    if (classe) FProduitFormat = classe->ProduitFormatter();
    SetVersions(VersionProgramme(), true);
    {
      TSilenceBaseXiLecture silence(FBaseXi);
      ViderBase();
      if (ARemplir) ARemplir(this);
      NouvelIdentifiant();
      for (TNetXi* descripteur : FNetTables) descripteur->InitialiserApresCreation();
      if (FBaseXi) {
        if (!EtatActif(EtatNetBaseSansVerificateur)) FBaseXi->CreerArticlesInitiaux(nullptr, false);
        FBaseXi->ApresChargementTables();
      }
    }
    LibererConvertisseurs();
    if (AComplete) {
      ActiverEtat(EtatNetBaseChargee);
      if (!EtatActif(EtatNetBaseSansVerificateur) && FInstanciateur)
        SetVerificateur(FInstanciateur->CreerVerificateur(FBaseXi));
      DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
      ApresOuverture();
      DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
      DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
      DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
    }
  } catch (const Exception&) {
    // A base half made is not left behind.
    LibererConvertisseurs();
    Fermer();
    throw;
  }
}

void TNetBase::CreerFichierBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                IProgression* AProgression) {
  SetNomFichier(ANomFichier, false);
  TEtatNetBaseTemporaire creation(this, EtatNetBaseCreation);
  OuvrirFichier(netbaselecture::ModesOuvertureLecture(AModes, FInstanciateur.get()), nullptr, nullptr);
  if (AProgression) AProgression->ChangeTitre(Format(NetBaseLecture_RS_CreationBase(), FNomFichier));
  Ptr<IResultat> erreur;
  Enregistrer(0, 0, erreur, 0, AProgression, 0);
  if (FInstanciateur) FInstanciateur->AvantFermeture(this);
  ViderBase();
  Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur = Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
  LireBase(fournisseur.get(), AProgression, erreur);
  if (AParametresUtilisateurs(1)) ChargerParametresUtilisateur(1, 0, AProgression, 0);
  ApresOuvertureFichiers(FVersionFichier, false, AProgression);
  ApresOuverture();
  DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
  DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
  Enregistrer(0, 0, erreur, 0, AProgression, 0);
}

void TNetBase::CreerBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                         TRemplissageNetBase ARemplir, IProgression* AProgression) {
  SetNomFichier(ANomFichier, false);
  CreerNouvelleBase(std::move(ARemplir), false);
  try {
    CreerFichierBase(ANomFichier, AModes, AProgression);
  } catch (const Exception&) {
    // The base is closed without saving anything, then the failure goes on.
    FermerAvecParametres(false, 0, AProgression, 0, 0);
    ApresEchecOuverture();
    throw;
  }
}

}  // namespace ks
