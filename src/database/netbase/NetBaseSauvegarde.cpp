// The persisted base: writing, saving, saving under another name, copying,
// flushing and closing; the users' settings files; the service proxies; the
// table cursors saved and restored.
#include <algorithm>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/Progression.h"
#include "core/diagnostics/Journaux.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBaseSauvegarde, ErreurEcritureBase, "Erreur écriture base")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, EnregistrementEnCours, "Enregistrement base en cours")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, CopieSurElleMeme,
                    "Il est impossible de créer une copie de la base courante sous le nom de la base d'origine (%s)")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, SuppressionAvantEcriture,
                    "Impossible de supprimer les fichiers de même nom avant écriture")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, TitreFlushEnErreur, "Flush en erreur")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, DetailFlushEnErreur, "Erreur écriture fichier : fermeture base")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, ArretFlush, "Erreur écriture fichier : Flush")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, AccesParametresUtilisateurs,
                    "Exception (%s) en accédant aux fichiers des paramètres utilisateurs.")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, LectureParametresUtilisateurs,
                    "Exception (%s) en lisant le flux des paramètres utilisateurs.")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, ChargementParametresUtilisateurs, "Chargement des paramètres utilisateur")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, EnregistrementParametresUtilisateurs,
                    "Enregistrement des paramètres utilisateurs")
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, CopieIncomplete, "La copie de la base en %s est incomplète")

namespace netbasesauvegarde {

// APath without the extension of its file name.
QString SansExtensionNetBase(const QString& AChemin) {
  const qsizetype point = AChemin.lastIndexOf(u'.');
  return point > AChemin.lastIndexOf(u'/') ? AChemin.left(point) : AChemin;
}

void ProgressionPlageSauvegarde(IProgression* AProgression, uint32_t AMaximum) {
  if (!AProgression) return;
  AProgression->SetValeurMin(0);
  AProgression->SetValeurMax(AMaximum);
  AProgression->SetValeur(0);
}

}  // namespace netbasesauvegarde

using netbasesauvegarde::ProgressionPlageSauvegarde;

// ---------------------------------------------------------------------------
// Writing.

void TNetBase::EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  try {
    EcrireBaseInterne(AFormateur, AProgression, AErreur);
  } catch (const EExceptionEcritureFichier& e) {
    if (FEcouteurErreurs) FEcouteurErreurs(this, e.ResultatPorte().get());
    DeclencherEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
    throw;
  } catch (...) {
    // Any failure of the write is announced before it goes on to the caller.
    DeclencherEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
    throw;
  }
  if (FEcouteurErreurs) FEcouteurErreurs(this, AErreur.get());
  DeclencherEvenement(TypeEvenementNetBase::evt_ReussiteEcritureBase);
}

void TNetBase::EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  const bool complete = AFormateur == nullptr;
  DesactiverEtat(EtatNetBaseEcritureDebutee);
  AvantEcriture();
  TEtatNetBaseTemporaire ecriture(this, EtatNetBaseEcriture);
  std::unique_ptr<TEtatNetBaseTemporaire> sauvegardeComplete;
  if (complete) {
    sauvegardeComplete = std::make_unique<TEtatNetBaseTemporaire>(this, EtatNetBaseSauvegardeComplete);
    FVersionSauvegarde = FVersionDonnees;
  }
  try {
    ProgressionPlageSauvegarde(AProgression, NombreNetDonnees() + 1);
    Ptr<IResultat> erreur;
    Etape(10, erreur);
    AjouterErreur(erreur.get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    erreur = nullptr;
    if (FFichierNetBase) FFichierNetBase->Ecrire(AFormateur, AProgression, erreur);
    AjouterErreur(erreur.get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    if (AProgression) AProgression->Progresser(1);
    // The base counts as not modified since this save.
    if (!EtatActif(EtatNetBaseSessionConservee) && FSession) FSession->Fermer();
    if (complete && FEnregistrementCommandes && FSurEnregistrementActif) FSurEnregistrementActif(this);
  } catch (const EExceptionNet& e) {
    AjouterErreur(e.ResultatPorte().get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    throw EExceptionEcritureFichier(AErreur.get());
  } catch (const Exception& e) {
    AjouterErreur(Nouveau<TErreur>(e.Message()).get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    throw;
  }
}

void TNetBase::EcrireDansFlux(TMemoryStream* AFlux, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, AFlux);
  TEtatNetBaseTemporaire memoire(this, EtatNetBaseEcritureMemoire);
  EcrireBase(formateur.get(), AProgression, AErreur);
}

// ---------------------------------------------------------------------------
// Saving.

void TNetBase::Enregistrer(uint8_t AGenre, uint32_t ANumero, Ptr<IResultat>& AErreur,
                           int32_t AModeParametresUtilisateurs, IProgression* AProgression, uint8_t AVariante) {
  DeclencherEvenement(TypeEvenementNetBase::evt_DebutEnregistrer);
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementEnCours());
  EcrireBase(nullptr, AProgression, AErreur);
  if (AModeParametresUtilisateurs == 2 || (AModeParametresUtilisateurs == 1 && AParametresUtilisateurs(0))) {
    try {
      EnregistrerParametresUtilisateur(NomFichierParametresUtilisateur(AGenre, ANumero, AVariante), AProgression);
    } catch (const Exception&) {
      // The users' settings never make a save fail.
    }
  }
  DeclencherEvenement(TypeEvenementNetBase::evt_FinEnregistrer);
}

void TNetBase::EnregistrerSous(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                               Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestionVerrouillage,
                               bool AAvecUtilisateurs, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                               IProgression* AProgression) {
  AErreur = nullptr;
  Detenu<TNetBase> copie = CreerCopieTravail();
  struct TFinEnregistrerSousNetBase {
    TNetBase* Base;
    ~TFinEnregistrerSousNetBase() { Base->DesactiverEtat(EtatNetBasePermutationFichiers); }
  } fin{this};
  const QString ancienNom = FNomFichier;
  QStringList fichiers;
  if (!ancienNom.isEmpty()) {
    NomFichierParametresUtilisateur(AGenre, ANumero, AVariante);
    fichiers = ListerFichiersBase(ancienNom, FFichierNetBase.get(), AAvecUtilisateurs);
  }
  copie->ActiverEtat(EtatNetBaseEnregistrerSousCopie);
  std::vector<TypeModeOuvertureFichier> modes = AModes;
  if (modes.empty() && FInstanciateur) modes = FInstanciateur->ModesOuverture();
  const QString nouveauNom = TPath::Make(QString(), ANomFichier, true);
  const bool autreFichier = ancienNom.compare(nouveauNom, Qt::CaseInsensitive) != 0;
  if (autreFichier) {
    const bool existait = TFile::Exists(nouveauNom);
    copie->SetNomFichier(nouveauNom, false);
    copie->OuvrirFichier(modes, AGestionVerrouillage, nullptr);
    if (existait) {
      copie->GetFichierNetBase()->Fermer();
      copie->SupprimerFichiers();
      copie->OuvrirFichier(modes, AGestionVerrouillage, nullptr);
    }
    ActiverEtat(EtatNetBasePermutationFichiers);
    if (FFichierNetBase) FFichierNetBase->Fermer();
    SetNomFichier(copie->NomFichier(), false);
    // The file the copy opened is the base's from now on.
    if (FFichierNetBase) {
      FFichierNetBase->SetFichierOuvert(FichierReseauDe(copie->GetFichierNetBase()));
      copie->GetFichierNetBase()->SetFichierOuvert(nullptr);
    }
    FModeOuverture = copie->ModeOuverture();
  }
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementEnCours());
  DeclencherEvenement(TypeEvenementNetBase::evt_DebutEnregistrerSous);
  Ptr<IResultat> erreurEcriture;
  EcrireBase(nullptr, AProgression, erreurEcriture);
  if (!ancienNom.isEmpty() && autreFichier)
    CopierFichiersBase(ancienNom, FNomFichier, AErreur, true, fichiers, nullptr);
  DeclencherEvenement(TypeEvenementNetBase::evt_FinEnregistrerSous);
  if (autreFichier) ApresEnregistrerSous(ancienNom, AProgression);
  if (AProgression) AProgression->Masquer();
}

// ---------------------------------------------------------------------------
// Copying.

Ptr<IResultat> TNetBase::CopierBase(const QString& ANomFichier, bool ASupprimerAvant) {
  Ptr<IResultat> resultat;
  CopierBase(ANomFichier, resultat, ASupprimerAvant, false);
  return resultat;
}

void TNetBase::CopierBase(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                          bool AAvecUtilisateurs) {
  AResultat = nullptr;
  try {
    CopierBaseInterne(ANomFichier, AResultat, ASupprimerAvant, AAvecUtilisateurs);
  } catch (const Exception& e) {
    // A copy answers its failure; it never raises.
    AResultat = Nouveau<TErreur>(e.Message());
  }
}

void TNetBase::CopierBaseInterne(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                                 bool AAvecUtilisateurs) {
  const QString nom = TPath::Make(QString(), ANomFichier, true);
  if (nom.compare(FNomFichier, Qt::CaseInsensitive) == 0) {
    AResultat = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_CopieSurElleMeme(), nom));
    return;
  }
  QString message;
  if (!TDisqueInfos::LeDisqueEstPret(nom, &message)) {
    AResultat = Nouveau<TErreur>(message);
    return;
  }
  Detenu<TNetBase> copie = CreerCopieTravail();
  IFichierNetBase* fichierCopie = copie->GetFichierNetBase();
  // The copy keeps the extension it is given (a backup is not a ".kal").
  fichierCopie->SetNomFichier(nom, true);
  copie->SetNomFichier(fichierCopie->GetNomFichier(), true);
  if (ASupprimerAvant && !copie->SupprimerFichiers()) {
    AResultat = Nouveau<TErreur>(NetBaseSauvegarde_RS_SuppressionAvantEcriture());
    return;
  }
  Ptr<IResultat> erreur;
  fichierCopie->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  if (erreur) {
    AResultat = erreur;
    return;
  }
  // The copy is complete, or it is deleted: a partial copy never stays
  // under the name of a base.
  bool complete = false;
  Ptr<IResultat> erreurs;
  try {
    erreur = nullptr;
    copie->Etape(10, erreur);
    AjouterErreur(erreur.get(), erreurs, Format(NetBaseSauvegarde_RS_CopieIncomplete(), nom));
    erreur = nullptr;
    fichierCopie->Ecrire(nullptr, nullptr, erreur);
    AjouterErreur(erreur.get(), erreurs, Format(NetBaseSauvegarde_RS_CopieIncomplete(), nom));
    complete = !erreurs;
  } catch (const Exception&) {
    fichierCopie->Fermer();
    fichierCopie->Supprimer();
    throw;
  }
  fichierCopie->Fermer();
  if (!complete) {
    fichierCopie->Supprimer();
    AResultat = erreurs;
    return;
  }
  copie.reset();
  if (FFichierNetBase && FFichierNetBase->EstOuvert()) {
    const QString nomAvecExtension = netbasesauvegarde::SansExtensionNetBase(nom) + FFichierNetBase->GetExtension();
    if (nomAvecExtension != FNomFichier) {
      Ptr<IResultat> erreurAnnexes;
      CopierFichiersBase(FNomFichier, nomAvecExtension, erreurAnnexes, true,
                         ListerFichiersBase(FNomFichier, FFichierNetBase.get(), AAvecUtilisateurs), nullptr);
    }
  }
}

// ---------------------------------------------------------------------------
// Flushing.

bool TNetBase::PremiereFois() {
  if (FPremiereFois) return false;
  FPremiereFois = true;
  return true;
}

void TNetBase::ViderTampons() {
  FPremiereFois = false;
  if (!FFichierNetBase || !FFichierNetBase->CommandesEcrites()) return;
  try {
    FFichierNetBase->ForcerEcriture();
  } catch (const EExceptionEcritureFichierPhysique&) {
    // The commands appended since the last flush may not be on the disk: the
    // base stops here, and so does the server.
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                        NetBaseSauvegarde_RS_TitreFlushEnErreur(),
                                        NetBaseSauvegarde_RS_DetailFlushEnErreur(), 1);
    Fermer();
    throw EExceptionArretServeurNecessaire(Nouveau<TErreur>(NetBaseSauvegarde_RS_ArretFlush()).get());
  }
}

// ---------------------------------------------------------------------------
// Closing.

void TNetBase::Fermer() {
  if (FBaseXi && FGestionnaireApplication)
    FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
        FBaseXi, TypeOperationOuverture::cNotifAvantFermeture);
  DeclencherEvenement(TypeEvenementNetBase::evt_AvantFermetureBase);
  FermerInterne();
  if (FBaseXi) {
    FBaseXi->ViderBase();
    if (FGestionnaireApplication)
      FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBaseXi, TypeOperationOuverture::cNotifApresFermeture);
  }
}

void TNetBase::FermerInterne() {
  if (FInstanciateur) FInstanciateur->AvantFermetureFichier(this);
  if (FFichierNetBase) FFichierNetBase->Fermer();
  if (FInstanciateur) FInstanciateur->AvantFermeture(this);
  DesactiverEtat(EtatNetBaseChargee);
  DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
  SetNomFichier(QString(), true);
  FProxiesLocaux.reset();
  FProxiesDistants.reset();
  MettreEnPlaceProxies();
}

void TNetBase::FermerAvecParametres(bool ASauver, uint8_t AGenre, IProgression* AProgression, uint8_t AVariante,
                                    uint32_t ANumero) {
  if (ASauver && AParametresUtilisateurs(0)) {
    try {
      EnregistrerParametresUtilisateur(NomFichierParametresUtilisateur(AGenre, ANumero, AVariante), AProgression);
    } catch (const Exception&) {
      // The closing goes on: the users' settings never stop it.
    }
  }
  Fermer();
}

bool TNetBase::SupprimerFichiers() {
  if (!FFichierNetBase) return false;
  const bool supprime = FFichierNetBase->Supprimer();
  if (supprime)
    for (const QString& fichier : ListerFichiersBase(FNomFichier, FFichierNetBase.get(), true)) TFile::Delete(fichier);
  return supprime;
}

int64_t TNetBase::TailleFichier() { return FFichierNetBase ? FFichierNetBase->Taille() : 0; }

void TNetBase::CopierFichierDansFormatter(IBinaryFormatter* AFormateur, bool AReouvrir) {
  if (!FichierOuvertValide(AReouvrir)) throw EExceptionEcritureFichier();
  FFichierNetBase->EcrireDansFormateur(AFormateur);
}

bool TNetBase::ZipperBase(TCompresseurZip* AZip, bool AAvecUtilisateurs) {
  return ZipperFichiersBase(AZip, ListerFichiersBase(FNomFichier, FFichierNetBase.get(), AAvecUtilisateurs),
                            FFichierNetBase.get());
}

bool TNetBase::BaseModifiee() { return FSession && FSession->EstMarquee(); }

void TNetBase::SauverCourants() {
  if (!FBaseXi) return;
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i)
    if (TGestionCourant_* gestion = FBaseXi->GetTableFromIndex(i)->GestionCourant()) gestion->Sauver();
}

void TNetBase::RestaurerCourants() {
  if (!FBaseXi) return;
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i)
    if (TGestionCourant_* gestion = FBaseXi->GetTableFromIndex(i)->GestionCourant()) gestion->Restaurer();
}

// ---------------------------------------------------------------------------
// Users' settings.

QString TNetBase::NomFichierParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  return ks::NomFichierParametresUtilisateur(FNomFichier, AGenre, ANumero, AVariante);
}

QString TNetBase::NomFichierDesImpressions(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  return ks::NomFichierDesImpressions(FNomFichier, AGenre, ANumero, AVariante);
}

QString TNetBase::NomFichierExportAutoIcal(bool ACreerDossier) {
  return ks::NomFichierExportAutoIcal(FNomFichier, ACreerDossier);
}

void TNetBase::ChargerParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, IProgression* AProgression,
                                            uint8_t AVariante) {
  const QString nom = NomFichierParametresUtilisateur(AGenre, ANumero, AVariante);
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  Ptr<IResultat> precedente;
  try {
    if (TFile::Exists(nom)) {
      TFileStream fichier(nom, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
      flux->CopyFrom(fichier, 0);
      flux->SetPosition(0);
    }
  } catch (const Exception& e) {
    precedente = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_AccesParametresUtilisateurs(), e.Message()));
  }
  Ptr<IResultat> erreur;
  LireParametresUtilisateurs(formateur.get(), AProgression, erreur, precedente.get());
}

void TNetBase::LireParametresUtilisateurs(IBinaryFormatter* AFormateur, IProgression* AProgression,
                                          Ptr<IResultat>& AErreur, IResultat* APrecedente) {
  AErreur = APrecedente;
  bool vide = true;
  if (!AErreur && AFormateur && AFormateur->GetFlux() && AFormateur->GetFlux()->Size() > 0) {
    vide = false;
    if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_ChargementParametresUtilisateurs());
    try {
      LireParametresUtilisateursFormatter(AFormateur, AProgression);
    } catch (const Exception& e) {
      AErreur = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_LectureParametresUtilisateurs(), e.Message()));
    }
  }
  if (AErreur || vide) {
    Ptr<IResultat> erreur;
    ParametresUtilisateursParDefaut(erreur);
  }
  DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
  Ptr<IResultat> erreur;
  ApresLectureParametresUtilisateurs(erreur);
}

void TNetBase::EnregistrerParametresUtilisateur(const QString& ANomFichier, IProgression* AProgression) {
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementParametresUtilisateurs());
  if (!TDisqueInfos::LeDisqueEstPret(ANomFichier)) return;
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  Ptr<IResultat> erreur;
  EcrireParametresUtilisateursFormatter(formateur.get(), erreur);
  const QString dossier = ANomFichier.left(std::max<qsizetype>(ANomFichier.lastIndexOf(u'/'), 0));
  if (!dossier.isEmpty() && !TDirectory::Exists(dossier)) TDirectory::CreateDirectory(dossier);
  // Written beside the file, flushed, then renamed over it: after a crash the
  // file holds the earlier settings or these, never a part of them.
  if (!EcrireFichierEntier(ANomFichier, *flux)) throw EInOutError(Format(Exception_RS_ErreurEcritureFlux()));
}

// ---------------------------------------------------------------------------
// Service proxies.

TListeProxiesServicesInvocables* TNetBase::ProxiesEnCours() const {
  return FProxiesDistants ? FProxiesDistants.get() : FProxiesLocaux.get();
}

void TNetBase::MettreEnPlaceProxies() {
  if (!FBaseXi || EtatActif(EtatNetBaseCopieDeTravail)) return;
  TSetupBaseXi::SetListeProxies(*FBaseXi, FNombreTransactions > 0 ? FProxiesLocaux.get() : ProxiesEnCours());
}

void TNetBase::AttacherBaseXi(TBaseXi* ABaseXi) {
  FBaseXi = ABaseXi;
  MettreEnPlaceProxies();
}

void TNetBase::SetProxiesLocaux(std::unique_ptr<TListeProxiesServicesInvocables> AListe) {
  // The base lets go of the list before it is freed.
  std::unique_ptr<TListeProxiesServicesInvocables> ancienne = std::move(FProxiesLocaux);
  FProxiesLocaux = std::move(AListe);
  MettreEnPlaceProxies();
}

void TNetBase::SetProxiesDistants(std::unique_ptr<TListeProxiesServicesInvocables> AListe) {
  std::unique_ptr<TListeProxiesServicesInvocables> ancienne = std::move(FProxiesDistants);
  FProxiesDistants = std::move(AListe);
  MettreEnPlaceProxies();
}

void TNetBase::IncrementerTransactions() {
  ++FNombreTransactions;
  MettreEnPlaceProxies();
}

void TNetBase::DecrementerTransactions() {
  if (FNombreTransactions > 0) --FNombreTransactions;
  MettreEnPlaceProxies();
}

void TNetBase::SetGestionVerrouillage(IGestionResultatVerrouillageFichier* AGestion) { FGestionVerrouillage = AGestion; }

void TNetBase::SetCompactage(ICompactageNetBase* ACompactage) { FCompactage = ACompactage; }

}  // namespace ks
