// The persisted base: writing, saving, saving under another name, copying,
// flushing and closing; the users' settings files (see NetBaseSauvegarde.h).
#include "database/netbase/NetBaseSauvegarde.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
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
#include "database/netbase/NetBaseFichiers.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/IdentsDenses.h"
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
KS_CHAINE_RESSOURCE(NetBaseSauvegarde, CopieNonRenommee, "La copie de la base n'a pas pu prendre le nom %s")

namespace netbasesauvegarde {

// APath without the extension of its file name.
QString SansExtensionNetBase(const QString& AChemin) {
  const qsizetype point = AChemin.lastIndexOf(u'.');
  return point > AChemin.lastIndexOf(u'/') ? AChemin.left(point) : AChemin;
}

// The hidden name a copy to ACible is written under, beside it:
// ".<name>.<random>.tmp", as the new file of a save (a crash leaves it to the
// next save of ACible's base, which clears those).
QString NomCopieTemporaire(const QString& ACible) {
  const QFileInfo info(ACible);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
         QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
}

// The whole copy ACopie renamed over ACible, the folder flushed; a target
// that another opening keeps writers from (the sharing of a base opened for
// writing) is refused, and held for the time of the rename. The target's
// commit file goes with the file it recorded (the copy has no journal).
// False, AResultat said, when the copy did not take the name.
bool RemplacerParCopie(const QString& ACopie, const QString& ACible, Ptr<IResultat>& AResultat) {
  std::unique_ptr<TFileStream> tenue;
  if (TFile::Exists(ACible)) {
    try {
      tenue = OuvrirFichierBase(ACible, TypeModeOuvertureFichier::GOF_LectureEcriture, false);
    } catch (const Exception& e) {
      AResultat = Nouveau<TErreur>(e.Message());
      return false;
    }
  }
  if (!DeplacerFichier(ACopie, ACible)) {
    AResultat = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_CopieNonRenommee(), ACible));
    return false;
  }
  tenue.reset();
  const QString commits = TFichierNetBase::NomFichierCommits(ACible);
  if (TFile::Exists(commits)) TFile::Delete(commits);
  // The rename is the copy's: it stands once the folder is flushed.
  if (!SynchroniserDossier(QFileInfo(ACible).absolutePath())) {
    AResultat = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_CopieNonRenommee(), ACible));
    return false;
  }
  return true;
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

void TSauvegardeNetBase::EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  try {
    FBase.EcrireBaseInterne(AFormateur, AProgression, AErreur);
  } catch (const EExceptionEcritureFichier& e) {
    if (FBase.FEcouteurErreurs) FBase.FEcouteurErreurs(&FBase, e.ResultatPorte().get());
    FBase.DeclencherEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
    throw;
  } catch (...) {
    // Any failure of the write is announced before it goes on to the caller.
    FBase.DeclencherEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
    throw;
  }
  if (FBase.FEcouteurErreurs) FBase.FEcouteurErreurs(&FBase, AErreur.get());
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_ReussiteEcritureBase);
}

void TSauvegardeNetBase::EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression,
                                           Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  const bool complete = AFormateur == nullptr;
  FBase.DesactiverEtat(EtatNetBaseEcritureDebutee);
  FBase.AvantEcriture();
  TEtatNetBaseTemporaire ecriture(&FBase, EtatNetBaseEcriture);
  std::unique_ptr<TEtatNetBaseTemporaire> sauvegardeComplete;
  if (complete) {
    sauvegardeComplete = std::make_unique<TEtatNetBaseTemporaire>(&FBase, EtatNetBaseSauvegardeComplete);
    FBase.FVersionSauvegarde = FBase.FVersionDonnees;
  }
  try {
    ProgressionPlageSauvegarde(AProgression, FBase.NombreNetDonnees() + 1);
    Ptr<IResultat> erreur;
    FBase.Etape(EtapeNetBaseAvantEcriture, erreur);
    AjouterErreur(erreur.get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    erreur = nullptr;
    if (FBase.FFichierNetBase) FBase.FFichierNetBase->Ecrire(AFormateur, AProgression, erreur);
    AjouterErreur(erreur.get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    if (AProgression) AProgression->Progresser(1);
    // The base counts as not modified since this save.
    if (!FBase.EtatActif(EtatNetBaseSessionConservee) && FBase.FSession) FBase.FSession->Fermer();
    if (complete && FBase.FEnregistrementCommandes && FBase.FSurEnregistrementActif)
      FBase.FSurEnregistrementActif(&FBase);
  } catch (const EExceptionNet& e) {
    AjouterErreur(e.ResultatPorte().get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    throw EExceptionEcritureFichier(AErreur.get());
  } catch (const Exception& e) {
    AjouterErreur(Nouveau<TErreur>(e.Message()).get(), AErreur, NetBaseSauvegarde_RS_ErreurEcritureBase());
    throw;
  }
}

void TSauvegardeNetBase::EcrireDansFlux(TMemoryStream* AFlux, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, AFlux);
  TEtatNetBaseTemporaire memoire(&FBase, EtatNetBaseEcritureMemoire);
  FBase.EcrireBase(formateur.get(), AProgression, AErreur);
}

// ---------------------------------------------------------------------------
// Saving.

void TSauvegardeNetBase::Enregistrer(uint8_t AGenre, uint32_t ANumero, Ptr<IResultat>& AErreur,
                                     int32_t AModeParametresUtilisateurs, IProgression* AProgression,
                                     uint8_t AVariante) {
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_DebutEnregistrer);
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementEnCours());
  FBase.EcrireBase(nullptr, AProgression, AErreur);
  if (AModeParametresUtilisateurs == 2 || (AModeParametresUtilisateurs == 1 && FBase.AParametresUtilisateurs(0))) {
    try {
      FBase.EnregistrerParametresUtilisateur(FBase.NomFichierParametresUtilisateur(AGenre, ANumero, AVariante),
                                             AProgression);
    } catch (const Exception&) {
      // The users' settings never make a save fail.
    }
  }
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinEnregistrer);
}

void TSauvegardeNetBase::EnregistrerSous(const QString& ANomFichier,
                                         const std::vector<TypeModeOuvertureFichier>& AModes, Ptr<IResultat>& AErreur,
                                         IGestionResultatVerrouillageFichier* AGestionVerrouillage,
                                         bool AAvecUtilisateurs, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                                         IProgression* AProgression) {
  AErreur = nullptr;
  Detenu<TNetBase> copie = FBase.CreerCopieTravail();
  struct TFinEnregistrerSousNetBase {
    TNetBase* Base;
    ~TFinEnregistrerSousNetBase() { Base->DesactiverEtat(EtatNetBasePermutationFichiers); }
  } fin{&FBase};
  const QString ancienNom = FBase.FNomFichier;
  QStringList fichiers;
  if (!ancienNom.isEmpty()) {
    FBase.NomFichierParametresUtilisateur(AGenre, ANumero, AVariante);
    fichiers = TFichiersNetBase::ListerFichiersBase(ancienNom, FBase.FFichierNetBase.get(), AAvecUtilisateurs);
  }
  copie->ActiverEtat(EtatNetBaseEnregistrerSousCopie);
  std::vector<TypeModeOuvertureFichier> modes = AModes;
  if (modes.empty() && FBase.FInstanciateur) modes = FBase.FInstanciateur->ModesOuverture();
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
    FBase.ActiverEtat(EtatNetBasePermutationFichiers);
    if (FBase.FFichierNetBase) {
      FBase.FFichierNetBase->Fermer();
      // The new file's extension too (a base read from another extension goes to ".kal").
      FBase.FFichierNetBase->SetNomFichier(copie->NomFichier(), true);
    }
    FBase.SetNomFichier(copie->NomFichier(), false);
    // The file the copy opened is the base's from now on.
    if (FBase.FFichierNetBase) {
      FBase.FFichierNetBase->SetFichierOuvert(FichierReseauDe(copie->GetFichierNetBase()));
      copie->GetFichierNetBase()->SetFichierOuvert(nullptr);
    }
    FBase.FModeOuverture = copie->ModeOuverture();
  }
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementEnCours());
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_DebutEnregistrerSous);
  Ptr<IResultat> erreurEcriture;
  FBase.EcrireBase(nullptr, AProgression, erreurEcriture);
  if (!ancienNom.isEmpty() && autreFichier)
    TFichiersNetBase::CopierFichiersBase(ancienNom, FBase.FNomFichier, AErreur, true, fichiers, nullptr);
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinEnregistrerSous);
  if (autreFichier) FBase.ApresEnregistrerSous(ancienNom, AProgression);
  if (AProgression) AProgression->Masquer();
}

// ---------------------------------------------------------------------------
// Copying.

Ptr<IResultat> TSauvegardeNetBase::CopierBase(const QString& ANomFichier, bool ASupprimerAvant) {
  Ptr<IResultat> resultat;
  FBase.CopierBase(ANomFichier, resultat, ASupprimerAvant, false);
  return resultat;
}

void TSauvegardeNetBase::CopierBase(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                                    bool AAvecUtilisateurs) {
  AResultat = nullptr;
  try {
    CopierBaseInterne(ANomFichier, AResultat, ASupprimerAvant, AAvecUtilisateurs);
  } catch (const Exception& e) {
    // A copy answers its failure; it never raises.
    AResultat = Nouveau<TErreur>(e.Message());
  }
}

Detenu<TNetBase> TSauvegardeNetBase::PreparerCopieTravail(const QString& ANomFichier, QString& ANom,
                                                          Ptr<IResultat>& AResultat) {
  ANom = TPath::Make(QString(), ANomFichier, true);
  if (ANom.compare(FBase.FNomFichier, Qt::CaseInsensitive) == 0) {
    AResultat = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_CopieSurElleMeme(), ANom));
    return nullptr;
  }
  QString message;
  if (!TDisqueInfos::LeDisqueEstPret(ANom, &message)) {
    AResultat = Nouveau<TErreur>(message);
    return nullptr;
  }
  Detenu<TNetBase> copie = FBase.CreerCopieTravail();
  IFichierNetBase* fichierCopie = copie->GetFichierNetBase();
  // The copy keeps the extension it is given (a backup is not a ".kal").
  fichierCopie->SetNomFichier(ANom, true);
  copie->SetNomFichier(fichierCopie->GetNomFichier(), true);
  return copie;
}

void TSauvegardeNetBase::CopierBaseInterne(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                                           bool AAvecUtilisateurs) {
  QString nom;
  Detenu<TNetBase> copie = PreparerCopieTravail(ANomFichier, nom, AResultat);
  if (!copie) return;
  IFichierNetBase* fichierCopie = copie->GetFichierNetBase();
  // What survives a crash: the copy is written whole under a hidden name
  // beside its target (the base file's own save: written, flushed, renamed
  // over that name), and takes the target's name only then, the folder
  // flushed: the target stays the file it was, whole, until the rename, and
  // is the whole copy after it; a crash leaves at most the hidden file. A
  // copy that fails is deleted, and the target is left as it was.
  const QString cible = fichierCopie->GetNomFichier();
  const QString temporaire = netbasesauvegarde::NomCopieTemporaire(cible);
  fichierCopie->SetNomFichier(temporaire, true);
  Ptr<IResultat> erreur;
  try {
    fichierCopie->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  } catch (const Exception&) {
    fichierCopie->Supprimer();
    throw;
  }
  if (erreur) {
    fichierCopie->Supprimer();
    AResultat = erreur;
    return;
  }
  bool complete = false;
  Ptr<IResultat> erreurs;
  try {
    erreur = nullptr;
    copie->Etape(EtapeNetBaseAvantEcriture, erreur);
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
  // The files of an earlier base of the target's name go when asked, once
  // the copy is whole.
  fichierCopie->SetNomFichier(cible, true);
  if (ASupprimerAvant && !copie->SupprimerFichiers()) {
    TFile::Delete(temporaire);
    AResultat = Nouveau<TErreur>(NetBaseSauvegarde_RS_SuppressionAvantEcriture());
    return;
  }
  if (!netbasesauvegarde::RemplacerParCopie(temporaire, cible, AResultat)) {
    TFile::Delete(temporaire);
    return;
  }
  copie.reset();
  if (FBase.FFichierNetBase && FBase.FFichierNetBase->EstOuvert()) {
    const QString nomAvecExtension =
        netbasesauvegarde::SansExtensionNetBase(nom) + FBase.FFichierNetBase->GetExtension();
    if (nomAvecExtension != FBase.FNomFichier) {
      Ptr<IResultat> erreurAnnexes;
      TFichiersNetBase::CopierFichiersBase(
          FBase.FNomFichier, nomAvecExtension, erreurAnnexes, true,
          TFichiersNetBase::ListerFichiersBase(FBase.FNomFichier, FBase.FFichierNetBase.get(), AAvecUtilisateurs),
          nullptr);
    }
  }
}

Ptr<IResultat> TSauvegardeNetBase::CopierBaseEnMemoire(const QString& ANomFichier, TMemoryStream& AImage) {
  AImage.SetSize(0);
  AImage.SetPosition(0);
  try {
    // The working copy as CopierBase makes it (same name, same steps), its
    // file object writing the image into AImage rather than to the disk.
    QString nom;
    Ptr<IResultat> refus;
    Detenu<TNetBase> copie = PreparerCopieTravail(ANomFichier, nom, refus);
    if (!copie) return refus;
    IFichierNetBase* fichierCopie = copie->GetFichierNetBase();
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &AImage);
    TEtatNetBaseTemporaire memoire(copie.get(), EtatNetBaseEcritureMemoire);
    Ptr<IResultat> erreurs, erreur;
    copie->Etape(EtapeNetBaseAvantEcriture, erreur);
    AjouterErreur(erreur.get(), erreurs, Format(NetBaseSauvegarde_RS_CopieIncomplete(), nom));
    erreur = nullptr;
    {
      // The base is only read while its image is made: the references'
      // idents come from one array per table (database/xi/IdentsDenses.h).
      const TPlageIdentsDenses identsDenses;
      fichierCopie->Ecrire(formateur.get(), nullptr, erreur);
    }
    AjouterErreur(erreur.get(), erreurs, Format(NetBaseSauvegarde_RS_CopieIncomplete(), nom));
    if (erreurs) AImage.SetSize(0);
    return erreurs;
  } catch (const Exception& e) {
    AImage.SetSize(0);
    return Nouveau<TErreur>(e.Message());
  }
}

// ---------------------------------------------------------------------------
// Flushing.

void TSauvegardeNetBase::ViderTampons() {
  FBase.FPremiereFois = false;
  if (!FBase.FFichierNetBase || !FBase.FFichierNetBase->CommandesEcrites()) return;
  try {
    FBase.FFichierNetBase->ForcerEcriture();
  } catch (const EExceptionEcritureFichierPhysique&) {
    // The commands appended since the last flush may not be on the disk: the
    // base stops here, and so does the server.
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                        NetBaseSauvegarde_RS_TitreFlushEnErreur(),
                                        NetBaseSauvegarde_RS_DetailFlushEnErreur(), 1);
    FBase.Fermer();
    throw EExceptionArretServeurNecessaire(Nouveau<TErreur>(NetBaseSauvegarde_RS_ArretFlush()).get());
  }
}

// ---------------------------------------------------------------------------
// Closing.

void TSauvegardeNetBase::Fermer() {
  if (FBase.FBaseXi && FBase.FGestionnaireApplication)
    FBase.FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
        FBase.FBaseXi, TypeOperationOuverture::cNotifAvantFermeture);
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_AvantFermetureBase);
  FBase.FermerInterne();
  if (FBase.FBaseXi) {
    FBase.FBaseXi->ViderBase();
    if (FBase.FGestionnaireApplication)
      FBase.FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBase.FBaseXi, TypeOperationOuverture::cNotifApresFermeture);
  }
}

void TSauvegardeNetBase::FermerInterne() {
  if (FBase.FInstanciateur) FBase.FInstanciateur->AvantFermetureFichier(&FBase);
  if (FBase.FFichierNetBase) FBase.FFichierNetBase->Fermer();
  if (FBase.FInstanciateur) FBase.FInstanciateur->AvantFermeture(&FBase);
  FBase.DesactiverEtat(EtatNetBaseChargee);
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
  FBase.SetNomFichier(QString(), true);
  FBase.FProxiesLocaux.reset();
  FBase.FProxiesDistants.reset();
  FBase.MettreEnPlaceProxies();
}

void TSauvegardeNetBase::FermerAvecParametres(bool ASauver, uint8_t AGenre, IProgression* AProgression,
                                              uint8_t AVariante, uint32_t ANumero) {
  if (ASauver && FBase.AParametresUtilisateurs(0)) {
    try {
      FBase.EnregistrerParametresUtilisateur(FBase.NomFichierParametresUtilisateur(AGenre, ANumero, AVariante),
                                             AProgression);
    } catch (const Exception&) {
      // The closing goes on: the users' settings never stop it.
    }
  }
  FBase.Fermer();
}

bool TSauvegardeNetBase::SupprimerFichiers() {
  if (!FBase.FFichierNetBase) return false;
  const bool supprime = FBase.FFichierNetBase->Supprimer();
  if (supprime)
    for (const QString& fichier :
         TFichiersNetBase::ListerFichiersBase(FBase.FNomFichier, FBase.FFichierNetBase.get(), true))
      TFile::Delete(fichier);
  return supprime;
}

void TSauvegardeNetBase::CopierFichierDansFormatter(IBinaryFormatter* AFormateur, bool AReouvrir) {
  if (!FBase.FichierOuvertValide(AReouvrir)) throw EExceptionEcritureFichier();
  FBase.FFichierNetBase->EcrireDansFormateur(AFormateur);
}

// ---------------------------------------------------------------------------
// Users' settings.

void TSauvegardeNetBase::ChargerParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, IProgression* AProgression,
                                                      uint8_t AVariante) {
  const QString nom = FBase.NomFichierParametresUtilisateur(AGenre, ANumero, AVariante);
  TMemoryStream flux;  // outlives the formatter over it
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  Ptr<IResultat> precedente;
  try {
    if (TFile::Exists(nom)) {
      TFileStream fichier(nom, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
      flux.CopyFrom(fichier, 0);
      flux.SetPosition(0);
    }
  } catch (const Exception& e) {
    precedente = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_AccesParametresUtilisateurs(), e.Message()));
  }
  Ptr<IResultat> erreur;
  FBase.LireParametresUtilisateurs(formateur.get(), AProgression, erreur, precedente.get());
}

void TSauvegardeNetBase::LireParametresUtilisateurs(IBinaryFormatter* AFormateur, IProgression* AProgression,
                                                    Ptr<IResultat>& AErreur, IResultat* APrecedente) {
  AErreur = APrecedente;
  bool vide = true;
  if (!AErreur && AFormateur && AFormateur->GetFlux() && AFormateur->GetFlux()->Size() > 0) {
    vide = false;
    if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_ChargementParametresUtilisateurs());
    try {
      FBase.LireParametresUtilisateursFormatter(AFormateur, AProgression);
    } catch (const Exception& e) {
      AErreur = Nouveau<TErreur>(Format(NetBaseSauvegarde_RS_LectureParametresUtilisateurs(), e.Message()));
    }
  }
  if (AErreur || vide) {
    Ptr<IResultat> erreur;
    FBase.ParametresUtilisateursParDefaut(erreur);
  }
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
  Ptr<IResultat> erreur;
  FBase.ApresLectureParametresUtilisateurs(erreur);
}

void TSauvegardeNetBase::EnregistrerParametresUtilisateur(const QString& ANomFichier, IProgression* AProgression) {
  if (AProgression) AProgression->ChangeTitre(NetBaseSauvegarde_RS_EnregistrementParametresUtilisateurs());
  if (!TDisqueInfos::LeDisqueEstPret(ANomFichier)) return;
  TMemoryStream flux;  // outlives the formatter over it
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  Ptr<IResultat> erreur;
  FBase.EcrireParametresUtilisateursFormatter(formateur.get(), erreur);
  const QString dossier = ANomFichier.left(std::max<qsizetype>(ANomFichier.lastIndexOf(u'/'), 0));
  if (!dossier.isEmpty() && !TDirectory::Exists(dossier)) TDirectory::CreateDirectory(dossier);
  // Written beside the file, flushed, then renamed over it: after a crash the
  // file holds the earlier settings or these, never a part of them.
  if (!EcrireFichierEntier(ANomFichier, flux)) throw EInOutError(Format(Exception_RS_ErreurEcritureFlux()));
}

}  // namespace ks
