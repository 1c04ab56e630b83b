#include "services/taches/TachesSauvegardeArchivage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/ErreursActivationServeur.h"
#include "core/application/OptionsWrapper.h"
#include "core/application/ServicesApplication.h"
#include "core/application/TraitementsDifferes.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Memoire.h"
#include "core/system/Stream.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/base/PublisherBaseXi.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/netbase/NetBase.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Archivage.h"
#include "model/interfaces/ServiceKS_Sauvegarde.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/services/AccesseursServices.h"
#include "network/clientserveur/Serveur.h"

namespace ks {

// Texts as the journals and their readers know them (the two blanks before
// "répertoire" are part of the text).
KS_CHAINE_RESSOURCE(TachesSauvegarde, RepertoireInaccessible,
                    "Impossible d'accéder ou de créer le  répertoire de sauvegarde '%s'.")
KS_CHAINE_RESSOURCE(TachesSauvegarde, ErreurSauvegarder, "Erreur TSauvegardeBase.Sauvegarder : ")
KS_CHAINE_RESSOURCE(TachesSauvegarde, EchecSauvegarde, "Echec sauvegarde")
KS_CHAINE_RESSOURCE(TachesSauvegarde, SuccesSauvegarde, "Succès sauvegarde")
KS_CHAINE_RESSOURCE(TachesSauvegarde, ProblemeSauvegarde, "Problème de sauvegarde")
KS_CHAINE_RESSOURCE(TachesSauvegarde, ParametresNonEnregistres, "Paramètres de sauvegarde non enregistrés")
KS_CHAINE_RESSOURCE(TachesSauvegarde, RenommageImpossible, "Impossible de renommer '%s' en '%s'")
KS_CHAINE_RESSOURCE(TachesSauvegarde, EcritureImpossible, "Impossible d'écrire la copie '%s'")
KS_CHAINE_RESSOURCE(TachesArchivage, RepertoireInaccessible,
                    "Impossible de créer ou d'accéder au sous-répertoire d'archivage '%s'.")
KS_CHAINE_RESSOURCE(TachesArchivage, SuccesArchivage, "Succès archivage")
KS_CHAINE_RESSOURCE(TachesArchivage, EchecArchivage, "Echec archivage")
KS_CHAINE_RESSOURCE(TachesArchivage, ProblemeArchivage, "TTacheSauvegarde.TraiterErreurSauvegarde")
KS_CHAINE_RESSOURCE(TachesArchivage, ParametresNonEnregistres, "Paramètres d'archivage non enregistrés")
KS_CHAINE_RESSOURCE(TachesArchivage, SuppressionImpossible, "Impossible de supprimer l'archive ")
KS_CHAINE_RESSOURCE(TachesArchivage, ArchiveInactif, "          ARCHIVAGE INACTIF + (")

namespace {

const QString cFinLigneTache = QStringLiteral("\r\n");

// The base's publisher hears AEvenement with its text.
void PublierEtatApplication(TBaseXiKS* ABase, const QString& AEvenement, QString ATexte) {
  if (!ABase || !ABase->Publisher()) return;
  ABase->Publisher()->Notifier({cEvenementEtatApplication, AEvenement}, &ATexte);
}

// Loaded and not being read.
bool BaseLue(TNetBase* ANetBase) {
  return ANetBase && ANetBase->EstChargee() && !ANetBase->EtatActif(EtatNetBaseLecture);
}

QString FormatTache(const QString& AFormat, TDateTime ADate) {
  return FormatDateTime(AFormat, ADate, FormatSettingsUtilisateur());
}

// The file name of APath without folder and extension.
QString RadicalFichierBase(const QString& AChemin) { return QFileInfo(AChemin).completeBaseName(); }

// The companion files a backup carries, as the base's copy carries them:
// the users' settings of the base's companion folder, copied to the
// companion folder of the ring file's base name ("Lycee03.sauv":
// "Lycee03/UTILISATEURS/...", beside it).
struct TAnnexesSauvegarde {
  QString Source;       // the base file
  QString Destination;  // the ring file under the base's extension
  QStringList Fichiers;
};

// What the copy of ANetBase to ACible carries beside it: the users' settings
// of the base's companion folder, listed now (on the main thread), when the
// base file is open and the ring file's base name is another base's.
TAnnexesSauvegarde AnnexesSauvegarde(TNetBase* ANetBase, const QFileInfo& ACible) {
  TAnnexesSauvegarde annexes;
  IFichierNetBase* fichier = ANetBase->GetFichierNetBase();
  if (!fichier || !fichier->EstOuvert()) return annexes;
  annexes.Source = ANetBase->NomFichier();
  annexes.Destination = ACible.absolutePath() + u'/' + ACible.completeBaseName() + fichier->GetExtension();
  if (annexes.Destination == annexes.Source) return annexes;
  annexes.Fichiers = TNetBase::ListerFichiersBase(annexes.Source, fichier, true);
  return annexes;
}

}  // namespace

void JournaliserTache(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                      const QString& ADetail, uint32_t ANiveau) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(ACategorie, APriorite, ATitre, ADetail, ANiveau);
}

bool PreparerRepertoireTache(const QString& ARepertoire, const QStringList& ARacines) {
  if (ARepertoire.isEmpty() || !RepertoireSousRacines(ARepertoire, ARacines)) return false;
  const QFileInfo info(ARepertoire);
  if (info.exists()) return info.isDir() && info.isWritable();
  return QDir().mkpath(ARepertoire);
}

// ---------------------------------------------------------------------------
// Backups.

int32_t FrequenceSauvegardeEffective(int32_t AFrequence) { return AFrequence <= 0 ? 24 : AFrequence; }

double PeriodeSauvegarde(int32_t AFrequence, bool AEnMinutes) {
  double periode = 1.0 / FrequenceSauvegardeEffective(AFrequence);
  if (AEnMinutes) periode /= 60;
  return periode;
}

QString NomFichierSauvegarde(const QString& ANomFichierBase, int32_t ACompteur) {
  return RadicalFichierBase(ANomFichierBase) + Format(QStringLiteral("%2.2d%s"), ACompteur, QStringLiteral(".sauv"));
}

TTacheSauvegardeCP::TTacheSauvegardeCP(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPSauvegarde* AParametres)
    : TTacheSauvegarde(false), FNetBase(ANetBase), FBase(ABase), FParametres(AParametres) {
  if (FBase && FBase->Publisher() && FParametres)
    FAbonne = FBase->Publisher()->GestionAbonnementParametreBase(
        true, FParametres, TypeOperation::cNotifApresModification, {},
        Methode<&TTacheSauvegardeCP::SurModificationParametres>(this));
}

TTacheSauvegardeCP::~TTacheSauvegardeCP() = default;

void TTacheSauvegardeCP::Destroy() {
  if (FAbonne && FBase && FBase->Publisher())
    FBase->Publisher()->GestionAbonnementParametreBase(false, FParametres, TypeOperation::cNotifApresModification, {},
                                                      Methode<&TTacheSauvegardeCP::SurModificationParametres>(this));
  FAbonne = false;
  TTacheSauvegarde::Destroy();
}

void TTacheSauvegardeCP::SurModificationParametres(TPublisher*, std::span<const QString>, void*) {
  MettreAJourPlanification(false);
}

void TTacheSauvegardeCP::GetParametres(TypeParametresSauvegarde& AValeurs) { FParametres->GetRec(AValeurs); }

void TTacheSauvegardeCP::MettreAJourPlanification(bool ALaisserInactive) {
  const bool actif = GetActif();
  SetActif(false);
  TypeParametresSauvegarde p;
  GetParametres(p);
  const double periode = PeriodeSauvegarde(p.FrequenceSauvegarde, OptionsCommunProduits.sauvegardeserveur.enminutes);
  SetPeriode(TypeDuree(periode));
  SetNumeroSauvegarde(p.CompteurDerniereSauvegarde);
  TDateTime debut = Today() + FDecalage + periode;
  // The first point of the day's grid after the last backup (whole periods
  // counted at once: a date far in the future must not loop for long).
  if (p.DateDerniereSauvegarde >= debut)
    debut = debut + (std::floor((p.DateDerniereSauvegarde - debut) / periode) + 1) * periode;
  SetDateDebut(debut);
  if (actif && !ALaisserInactive) SetActif(true);
  SignalerChangement();
}

bool TTacheSauvegardeCP::PeutExecuter() { return !EstBloquee() && GetActif() && BaseLue(FNetBase); }

void TTacheSauvegardeCP::VerifierAvantMiseEnService() {
  FParametres->VerifierRepertoireSauvegarde();
  TypeParametresSauvegarde p;
  GetParametres(p);
  if (!p.SauvegardeActive) return;
  if (!PreparerRepertoireTache(p.RepertoireSauvegarde,
                               RacinesTacheAuto(TypeRacineTacheAuto::Sauvegarde, FParametres->Persistance())) ||
      !TFile::DroitReelDEcrireDansRepertoire(p.RepertoireSauvegarde))
    throw EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule();
}

void TTacheSauvegardeCP::TraiterErreur(const Exception& E) {
  FErreurSauvegarde = true;
  JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(), TachesSauvegarde_RS_EchecSauvegarde(), E.Message(), 1);
}

void TTacheSauvegardeCP::TraiterErreurSauvegarde(IResultat* AErreur) {
  JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(), TachesSauvegarde_RS_ProblemeSauvegarde(),
                   MessageErreur(AErreur), 1);
}

TTacheSauvegardeKS::TTacheSauvegardeKS(IServeur* AServeur, TNetBase* ANetBase, TBaseXiKS* ABase,
                                       TParametresCPSauvegarde* AParametres)
    : TTacheSauvegardeCP(ANetBase, ABase, AParametres), FServeur(AServeur) {}

TTacheSauvegardeKS::~TTacheSauvegardeKS() = default;

bool TTacheSauvegardeKS::ServeurActif() { return FServeur && FServeur->EstActif(); }

void TTacheSauvegardeKS::MettreAJourPlanification(bool ALaisserInactive) {
  TTacheSauvegardeCP::MettreAJourPlanification(true);
  if (ALaisserInactive) return;
  TypeParametresSauvegarde p;
  GetParametres(p);
  SetActif(ServeurActif() && p.SauvegardeActive);
}

// The job of a backup's write: the copy's bytes to the hidden temporary
// file (made anew), on the disk, renamed over the ring file, the folder
// flushed (TEcritureFichierEntier); then the companion files copied (each
// whole, flushed) and their folder flushed. Only the file routines that run
// on any thread (FluxFichier.h, TFichiersNetBase) over its own fields:
// nothing of the base, no object of the program's registry.
class TThreadEcritureSauvegarde : public TThreadTraitementLongBloquant {
  KS_CLASSE(TThreadEcritureSauvegarde, TThreadTraitementLongBloquant)
 public:
  TThreadEcritureSauvegarde(std::unique_ptr<TMemoryStream> AImage, QString ATemporaire, QString ACible,
                            TAnnexesSauvegarde AAnnexes)
      : FImage(std::move(AImage)), FTemporaire(std::move(ATemporaire)), FCible(std::move(ACible)),
        FAnnexes(std::move(AAnnexes)) {}

  std::unique_ptr<TMemoryStream> FImage;
  QString FTemporaire;
  QString FCible;
  TAnnexesSauvegarde FAnnexes;
  // Set when the copy is the ring file, folder flushed.
  bool FReussi = false;
  // Set when the copy was whole and on the disk under the temporary name (a
  // failure after that is the rename's or the folder's).
  bool FEcrit = false;

 protected:
  void Executer() override {
    TEcritureFichierEntier ecriture(FCible, FTemporaire);
    if (!ecriture.Ecrire(*FImage)) return;
    FEcrit = true;
    // The ring file changes only now, whole: until this rename the previous
    // backup of this number stays as it was.
    FReussi = ecriture.Remplacer();
    if (!FReussi || FAnnexes.Fichiers.isEmpty()) return;
    // As the base's copy: the companion files follow the copy, and their
    // failure is not the copy's (the ring file stands, with the companions
    // of this number that were copied, the others as the last backup left them).
    Ptr<IResultat> erreurAnnexes;
    TNetBase::CopierFichiersBase(FAnnexes.Source, FAnnexes.Destination, erreurAnnexes, true, FAnnexes.Fichiers,
                                 nullptr);
    SynchroniserDossier(RepertoireAssocieBase(FAnnexes.Destination) + QStringLiteral("/UTILISATEURS"));
  }
};

// Completes a writer's job at an idle pass of the main loop.
class TSauvegardeBaseCP::TServiceEcriture : public TServiceTraitementLongBloquantThreadSecondaire {
  KS_CLASSE(TServiceEcriture, TServiceTraitementLongBloquantThreadSecondaire)
 public:
  explicit TServiceEcriture(TSauvegardeBaseCP* AEcrivain)
      : TServiceTraitementLongBloquantThreadSecondaire(true), FEcrivain(AEcrivain) {}
  TSauvegardeBaseCP* FEcrivain;  // not counted; cleared when it goes
  // Set while the writer drops the outcome (its base is going).
  bool FAbandon = false;

 protected:
  void TraitementTermine(TThreadTraitementLongBloquant& AThread) override {
    auto& job = static_cast<TThreadEcritureSauvegarde&>(AThread);
    if (!FEcrivain) return;
    FEcrivain->FImageLibre = std::move(job.FImage);
    QString erreur;
    if (!job.FReussi)
      erreur = job.FEcrit ? Format(TachesSauvegarde_RS_RenommageImpossible(), job.FTemporaire, job.FCible)
                          : Format(TachesSauvegarde_RS_EcritureImpossible(), job.FTemporaire);
    FEcrivain->Terminer(job.FReussi, erreur, !FAbandon);
  }
};

TSauvegardeBaseCP::TSauvegardeBaseCP(TTacheSauvegardeCP* ATache) : TObjetInterfacable(true), FTache(ATache) {
  FTache->AjouterElement(this);
}

TSauvegardeBaseCP::~TSauvegardeBaseCP() = default;

void TSauvegardeBaseCP::Destroy() {
  // A job still under way is waited for (its file whole or removed) and its
  // outcome dropped: nothing of the base is left to store it in.
  if (FService) {
    FService->FEcrivain = nullptr;
    TServicesApplication::Enlever(FService.get());
    FService->SetServiceActif(false);
    FService = nullptr;
  }
  TObjetInterfacable::Destroy();
}

void TSauvegardeBaseCP::Retirer() {
  TerminerEcriture();
  if (FTache) FTache->RetirerElement(this);
}

bool TSauvegardeBaseCP::EcritureEnCours() const { return FService && FService->Thread(); }

void TSauvegardeBaseCP::TerminerEcriture() {
  if (!EcritureEnCours()) return;
  // The service stays counted by this call while it completes.
  const Ptr<TServiceEcriture> service = FService;
  service->Thread()->Attendre();
  service->Invoquer();
}

void TSauvegardeBaseCP::AbandonnerEcriture() {
  if (!EcritureEnCours()) return;
  const Ptr<TServiceEcriture> service = FService;
  service->FAbandon = true;
  service->Thread()->Attendre();
  service->Invoquer();
  service->FAbandon = false;
}

QString TSauvegardeBaseCP::RepertoireSauvegarde() {
  TypeParametresSauvegarde p;
  FTache->GetParametres(p);
  return p.RepertoireSauvegarde;
}

QString TSauvegardeBaseCP::NomFichierSauvegarde() {
  return ks::NomFichierSauvegarde(FTache->NetBase()->NomFichier(), FTache->NumeroSauvegarde());
}

void TSauvegardeBaseCP::NotifierEchec(const QString& AMessage) {
  PublierEtatApplication(FTache->Base(), cEvenementEchecSauvegarde, AMessage);
}

void TSauvegardeBaseCP::SignalerFichierEcrase() {
  PublierEtatApplication(FTache->Base(), cEvenementPurgeRepertoireSauvegarde,
                         RepertoireSauvegarde() + u'/' + QFileInfo(FTache->NetBase()->NomFichier()).fileName());
}

bool TSauvegardeBaseCP::PreparerCopie(const QString& ANomCopie, TMemoryStream& AImage, QString& AErreur) {
  const Ptr<IResultat> resultat = FTache->NetBase()->CopierBaseEnMemoire(ANomCopie, AImage);
  if (!resultat) return true;
  AErreur = TTacheSauvegarde::MessageErreur(resultat.get());
  return false;
}

void TSauvegardeBaseCP::Sauvegarder(Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  // One copy at a time: the one before gets its outcome first. Storing its
  // counter reschedules the task, which takes that counter back: this run
  // keeps the number the task gave it.
  if (EcritureEnCours()) {
    const int32_t numero = FTache->NumeroSauvegarde();
    TerminerEcriture();
    FTache->SetNumeroSauvegarde(numero);
  }
  TypeParametresSauvegarde p;
  FTache->GetParametres(p);
  if (FTache->NumeroSauvegarde() <= 0 ||
      FTache->NumeroSauvegarde() > FrequenceSauvegardeEffective(p.FrequenceSauvegarde))
    FTache->SetNumeroSauvegarde(1);
  const int32_t compteur = FTache->NumeroSauvegarde();
  const QString repertoire = p.RepertoireSauvegarde;
  const QStringList racines = RacinesTacheAuto(TypeRacineTacheAuto::Sauvegarde, FTache->Parametres()->Persistance());
  if (!PreparerRepertoireTache(repertoire, racines)) {
    // Nothing is stored: the counter and the date stay those of the last backup.
    const QString message = Format(TachesSauvegarde_RS_RepertoireInaccessible(), repertoire);
    AErreur = Nouveau<TErreur>(TachesSauvegarde_RS_ErreurSauvegarder() + message);
    NotifierEchec(FormatTache(QStringLiteral("hh:nn"), Now()));
    FTache->SetErreurSauvegarde(true);
    JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(), message, QString(), 1);
    return;
  }
  FFichierSauvegarde = repertoire + u'/' + NomFichierSauvegarde();
  FParametresEnCours = p;
  FCompteurEnCours = compteur;
  FDateEnCours = Now();
  const QFileInfo cible(FFichierSauvegarde);
  const QString temporaire = cible.absolutePath() + QStringLiteral("/.") + cible.fileName() + QStringLiteral(".tmp");
  // The copy's bytes, made here: the base is read on the main thread only.
  // The memory of the last copy when there is one, else room for about the
  // base file's size: the copy's image is written straight into it and does
  // not grow by reallocation.
  std::unique_ptr<TMemoryStream> image = std::move(FImageLibre);
  const int64_t tailleBase = FTache->NetBase()->TailleFichier();
  const std::size_t voulu = tailleBase > 0 ? std::size_t(tailleBase + tailleBase / 8) : 0;
  if (!image || image->Capacite() < voulu) {
    std::vector<uint8_t> reserve;
    reserve.reserve(voulu);
    ConseillerGrandesPages(reserve.data(), reserve.capacity());
    image = std::make_unique<TMemoryStream>(std::move(reserve));
  }
  QString erreur;
  bool prete = false;
  try {
    prete = PreparerCopie(temporaire, *image, erreur);
  } catch (const Exception& e) {
    erreur = e.Message();
  }
  if (!prete) {
    // A temporary file left by a crash goes too.
    QFile::remove(temporaire);
    Terminer(false, erreur, true);
    return;
  }
  // The file of this number is about to be replaced: the purge agent is told first.
  if (cible.exists()) SignalerFichierEcrase();
  if (!FService) FService = Nouveau<TServiceEcriture>(this);
  FService->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadEcritureSauvegarde>(
      std::move(image), temporaire, FFichierSauvegarde, AnnexesSauvegarde(FTache->NetBase(), cible)));
}

void TSauvegardeBaseCP::Terminer(bool AReussi, const QString& AErreur, bool AStocker) {
  if (AReussi) {
    JournaliserTache(cCategorieSauvegarde, RS_PrioriteInfo(), TachesSauvegarde_RS_SuccesSauvegarde(),
                     FFichierSauvegarde, 1);
  } else if (!AStocker) {
    JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(),
                     TachesSauvegarde_RS_EchecSauvegarde() + cFinLigneTache + FFichierSauvegarde, AErreur, 1);
  } else {
    NotifierEchec(FormatTache(QStringLiteral("hh:nn"), Now()));
    FTache->SetErreurSauvegarde(true);
    JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(),
                     TachesSauvegarde_RS_EchecSauvegarde() + cFinLigneTache + FFichierSauvegarde, AErreur, 1);
  }
  if (!AStocker) return;
  // The number is taken either way (the next backup takes the next one); the
  // date is that of the last backup written, never of a failed one.
  const TypeParametresSauvegarde& p = FParametresEnCours;
  try {
    Ptr<IServiceSauvegarde> service =
        ListeProxiesServices(*FTache->Base(), IServiceSauvegarde::IID).GetService<IServiceSauvegarde>();
    if (!service) throw Exception(TachesSauvegarde_RS_ParametresNonEnregistres());
    service->ModifierParametres(EstMonoposte(), p.SauvegardeActive, p.FrequenceSauvegarde, p.RepertoireSauvegarde,
                                FCompteurEnCours, AReussi ? FDateEnCours : p.DateDerniereSauvegarde);
  } catch (const Exception& e) {
    JournaliserTache(cCategorieSauvegarde, RS_PrioriteErreur(), TachesSauvegarde_RS_ParametresNonEnregistres(),
                     e.Message(), 1);
  }
}

// ---------------------------------------------------------------------------
// Archives.

QString NomFichierArchive(const QString& ANomFichierBase, TDateTime ADate) {
  int32_t annee, mois, jour, heure, minute, seconde, milli;
  DecodeDate(ADate, annee, mois, jour);
  DecodeTime(ADate, heure, minute, seconde, milli);
  const QFileInfo info(ANomFichierBase);
  const QString nom = Format(QStringLiteral("%0:s_%1:.4d%2:.2d%3:.2d_%4:.2d%5:s%6:.2d%7:s"), info.completeBaseName(),
                             annee, mois, jour, heure, QStringLiteral("h"), minute, QStringLiteral(".arch.zip"));
  return info.path() == QStringLiteral(".") && !ANomFichierBase.contains(u'/') ? nom : info.path() + u'/' + nom;
}

bool DecomposerNomFichierArchive(const QString& ANomFichier, QString& ARadical, QString& ASuffixe, TDateTime& ADate) {
  static const QString extension = QStringLiteral(".arch.zip");
  // "_" yyyymmdd "_" hh "h" nn, the first digit of the year not 0.
  static const QRegularExpression masque(QStringLiteral("^_[1-9][0-9]{3}[0-1][0-9][0-3][0-9]_[0-2][0-9]h[0-5][0-9]$"),
                                         QRegularExpression::CaseInsensitiveOption);
  ARadical.clear();
  ASuffixe.clear();
  ADate = 0;
  if (!ANomFichier.endsWith(extension, Qt::CaseInsensitive)) return false;
  const QString reste = ANomFichier.left(ANomFichier.size() - extension.size());
  if (reste.size() <= 15) return false;
  const QString suffixe = reste.right(15);
  if (!masque.match(suffixe).hasMatch()) return false;
  const int annee = suffixe.mid(1, 4).toInt(), mois = suffixe.mid(5, 2).toInt(), jour = suffixe.mid(7, 2).toInt();
  const int heure = suffixe.mid(10, 2).toInt(), minute = suffixe.mid(13, 2).toInt();
  if (mois < 1 || mois > 12 || jour < 1 || jour > QDate(annee, mois, 1).daysInMonth() || heure > 23) return false;
  ARadical = reste.left(reste.size() - 15);
  ASuffixe = suffixe;
  ADate = EncodeDate(annee, mois, jour) + EncodeTime(heure, minute, 0, 0);
  return true;
}

TTacheArchivageCP::TTacheArchivageCP(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPArchivage* AParametres)
    : TTacheSauvegarde(false), FNetBase(ANetBase), FBase(ABase), FParametres(AParametres) {
  SetPeriode(TypeDuree(1.0));
  if (FBase && FBase->Publisher() && FParametres)
    FAbonne = FBase->Publisher()->GestionAbonnementParametreBase(
        true, FParametres, TypeOperation::cNotifApresModification, {},
        Methode<&TTacheArchivageCP::SurModificationParametres>(this));
}

TTacheArchivageCP::~TTacheArchivageCP() = default;

void TTacheArchivageCP::Destroy() {
  if (FAbonne && FBase && FBase->Publisher())
    FBase->Publisher()->GestionAbonnementParametreBase(false, FParametres, TypeOperation::cNotifApresModification, {},
                                                      Methode<&TTacheArchivageCP::SurModificationParametres>(this));
  FAbonne = false;
  TTacheSauvegarde::Destroy();
}

void TTacheArchivageCP::SurModificationParametres(TPublisher*, std::span<const QString>, void*) {
  MettreAJourPlanification(false);
}

void TTacheArchivageCP::GetParametres(TypeParametresArchivage& AValeurs) { FParametres->GetRec(AValeurs); }

void TTacheArchivageCP::MettreAJourPlanification(bool ALaisserInactive) {
  TypeParametresArchivage p;
  GetParametres(p);
  const bool actif = GetActif();
  SetActif(false);
  SetPeriode(TypeDuree(1.0));
  TDateTime debut = Today() + p.HeureArchivage;
  if (Now() > debut) debut = debut + 1;
  SetDateDebut(debut);
  if (actif && !ALaisserInactive) SetActif(true);
  SignalerChangement();
}

bool TTacheArchivageCP::PeutExecuter() { return !EstBloquee() && GetActif() && BaseLue(FNetBase); }

void TTacheArchivageCP::VerifierAvantMiseEnService() {
  FParametres->VerifierRepertoireArchivage();
  TypeParametresArchivage p;
  GetParametres(p);
  if (!p.ArchivageActif) return;
  if (!PreparerRepertoireTache(p.RepertoireArchivage,
                               RacinesTacheAuto(TypeRacineTacheAuto::Archivage, FParametres->Persistance())) ||
      !TFile::DroitReelDEcrireDansRepertoire(p.RepertoireArchivage))
    throw EErreurMiseEnServiceEmplacementArchivageEnLectureSeule();
}

void TTacheArchivageCP::TraiterErreur(const Exception& E) {
  JournaliserTache(cCategorieArchivage, RS_PrioriteErreur(), TachesArchivage_RS_EchecArchivage(), E.Message(), 1);
}

void TTacheArchivageCP::TraiterErreurSauvegarde(IResultat* AErreur) {
  JournaliserTache(cCategorieArchivage, RS_PrioriteErreur(), TachesArchivage_RS_ProblemeArchivage(),
                   MessageErreur(AErreur), 1);
}

TTacheArchivageKS::TTacheArchivageKS(IServeur* AServeur, TNetBase* ANetBase, TBaseXiKS* ABase,
                                     TParametresCPArchivage* AParametres)
    : TTacheArchivageCP(ANetBase, ABase, AParametres), FServeur(AServeur) {}

TTacheArchivageKS::~TTacheArchivageKS() = default;

bool TTacheArchivageKS::ServeurActif() { return FServeur && FServeur->EstActif(); }

void TTacheArchivageKS::MettreAJourPlanification(bool ALaisserInactive) {
  TTacheArchivageCP::MettreAJourPlanification(true);
  if (ALaisserInactive) return;
  TypeParametresArchivage p;
  GetParametres(p);
  SetActif(ServeurActif() && p.ArchivageActif);
}

TArchivageBaseCP::TArchivageBaseCP(TTacheArchivageCP* ATache) : TObjetInterfacable(true), FTache(ATache) {
  FTache->AjouterElement(this);
}

void TArchivageBaseCP::Retirer() {
  if (FTache) FTache->RetirerElement(this);
}

void TArchivageBaseCP::NotifierEchec(const QString& AMessage) {
  PublierEtatApplication(FTache->Base(), cEvenementEchecArchivage, AMessage);
}

QString TArchivageBaseCP::TracerParametres(const QString& ATitre) {
  TypeParametresArchivage p;
  FTache->GetParametres(p);
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  QString bloc = QStringLiteral("--------------") + ATitre + QStringLiteral("----------------") + cFinLigneTache +
                 QStringLiteral("          Heure archivage         : ") +
                 FormatDateTime(QStringLiteral("hh:nn:ss:z"), p.HeureArchivage, reglages) + cFinLigneTache +
                 QStringLiteral("          Date prochain archivage : ") +
                 DateTimeToStr(p.DateProchainArchivage, reglages) + cFinLigneTache +
                 QStringLiteral("          Repertoire archivage    : ") + p.RepertoireArchivage + cFinLigneTache +
                 QStringLiteral("          Nombre d'archives      : ") + QString::number(p.NombreArchivesMax);
  if (!p.ArchivageActif) bloc = TachesArchivage_RS_ArchiveInactif() + bloc + u')';
  return bloc + cFinLigneTache + QStringLiteral("------------------------------");
}

void TArchivageBaseCP::Sauvegarder(Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  QStringList trace{QStringLiteral("TArchivageBase.Sauvegarder > ARCHIVAGE"),
                    TracerParametres(QStringLiteral("PARAMETRES DE L'ARCHIVAGE"))};
  TypeParametresArchivage p;
  FTache->GetParametres(p);
  if (p.ArchivageActif) {
    const TDateTime maintenant = Now();
    if (maintenant >= p.DateProchainArchivage)
      trace << QStringLiteral("(OK) Now = DateProchainArchivage + ") +
                   FormatTache(QStringLiteral("z"), maintenant - p.DateProchainArchivage);
    else
      trace << QStringLiteral("(Problème) Now = DateProchainArchivage - ") +
                   FormatTache(QStringLiteral("z"), p.DateProchainArchivage - maintenant);
    trace << QStringLiteral("DateProchainArchivage = ") +
                 FormatTache(QStringLiteral("dd/mm/yyyy hh:nn:ss:z"), p.DateProchainArchivage);
    const TDateTime precedente = p.DateProchainArchivage;
    TDateTime prochaine = Today() + p.HeureArchivage;
    while (prochaine <= maintenant) prochaine = prochaine + 1;
    trace << TracerParametres(QStringLiteral("PARAMETRES DU PROCHAIN ARCHIVAGE "));
    // The next date is stored before the archive: a task that fires twice the
    // same day archives once.
    try {
      Ptr<IServiceArchivage> service =
          ListeProxiesServices(*FTache->Base(), IServiceArchivage::IID).GetService<IServiceArchivage>();
      if (!service) throw Exception(TachesArchivage_RS_ParametresNonEnregistres());
      service->ModifierParametres(EstMonoposte(), p.ArchivageActif, p.OptionsArchivage, p.HeureArchivage,
                                  p.NombreArchivesMax, p.RepertoireArchivage, prochaine, p.AvecPhoto, p.AvecDocJoint,
                                  p.AvecLettreType);
    } catch (const Exception& e) {
      JournaliserTache(cCategorieArchivage, RS_PrioriteErreur(), TachesArchivage_RS_ParametresNonEnregistres(),
                       e.Message(), 1);
    }
    // An unusable folder is already journalled by Archiver; the server shows nothing.
    if (precedente <= maintenant) Archiver(trace);
  }
  trace << QStringLiteral("TArchivageBase.Sauvegarder > FIN");
  JournaliserTache(cCategorieArchivage, RS_PrioriteInfo(), trace.join(cFinLigneTache), QString(), 2);
}

void TArchivageBaseCP::SauvegarderManuellement() {
  QStringList trace{QStringLiteral("SauvegarderManuellement")};
  struct TJournalFinal {
    QStringList& Trace;
    ~TJournalFinal() {
      JournaliserTache(cCategorieArchivage, RS_PrioriteInfo(), Trace.join(cFinLigneTache),
                       QStringLiteral("SauvegarderManuellement"), 2);
    }
  } journal{trace};
  Archiver(trace);
}

bool TArchivageBaseCP::Archiver(QStringList& ATrace) {
  TypeParametresArchivage p;
  FTache->GetParametres(p);
  const QString repertoire = p.RepertoireArchivage;
  const QStringList racines = RacinesTacheAuto(TypeRacineTacheAuto::Archivage, FTache->Parametres()->Persistance());
  if (!PreparerRepertoireTache(repertoire, racines)) {
    const QString message = Format(TachesArchivage_RS_RepertoireInaccessible(), repertoire);
    ATrace << message;
    JournaliserTache(cCategorieArchivage, RS_PrioriteErreur(), message, QString(), 1);
    NotifierEchec(FormatTache(QStringLiteral("dd/mm/yyyy"), Today()));
    return false;
  }
  const QString fichier =
      repertoire + u'/' + QFileInfo(NomFichierArchive(FTache->NetBase()->NomFichier(), Now())).fileName();
  QString erreur;
  bool reussi = false;
  try {
    reussi = EcrireArchive(fichier, erreur);
  } catch (const Exception& e) {
    erreur = e.Message();
  }
  if (reussi) {
    ATrace << TachesArchivage_RS_SuccesArchivage() + QStringLiteral(" - ") + fichier;
    JournaliserTache(cCategorieArchivage, RS_PrioriteInfo(), TachesArchivage_RS_SuccesArchivage(), fichier, 1);
    // Only after an archive was written: the purge counts whole archives only.
    DetruireAnciennesArchivesSiBesoin();
  } else {
    NotifierEchec(FormatTache(QStringLiteral("dd/mm/yyyy"), Today()));
    ATrace << TachesArchivage_RS_EchecArchivage() + QStringLiteral(" - ") + fichier;
    JournaliserTache(cCategorieArchivage, RS_PrioriteErreur(), TachesArchivage_RS_EchecArchivage(),
                     TachesArchivage_RS_EchecArchivage() + cFinLigneTache + fichier + cFinLigneTache + erreur, 1);
  }
  return true;
}

void TArchivageBaseCP::DetruireAnciennesArchivesSiBesoin() {
  TypeParametresArchivage p;
  FTache->GetParametres(p);
  QString texte = QStringLiteral("DetruireAnciennesArchivesSiBesoin >>>") + cFinLigneTache;
  const QString radical = RadicalFichierBase(FTache->NetBase()->NomFichier());
  struct TArchive {
    QString Chemin;
    TDateTime Jour;
  };
  std::vector<TArchive> archives;
  // Name order stands for the listing order; regular files only (never a
  // folder nor a link), named exactly as this base's archives.
  const QFileInfoList fichiers =
      QDir(p.RepertoireArchivage).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& info : fichiers) {
    QString r, suffixe;
    TDateTime date;
    if (!DecomposerNomFichierArchive(info.fileName(), r, suffixe, date) || r != radical) continue;
    archives.push_back({info.filePath(), std::floor(date)});
  }
  // At least the archive just written stays, whatever an older base stored.
  const std::size_t garder = std::size_t(std::max(p.NombreArchivesMax, 1));
  while (archives.size() > garder) {
    // The oldest day; on equal days the first listed.
    const auto plusAncienne = std::min_element(archives.begin(), archives.end(),
                                               [](const TArchive& a, const TArchive& b) { return a.Jour < b.Jour; });
    if (!QFile::remove(plusAncienne->Chemin))
      texte += TachesArchivage_RS_SuppressionImpossible() + plusAncienne->Chemin + cFinLigneTache;
    archives.erase(plusAncienne);
  }
  JournaliserTache(cCategorieArchivage, RS_PrioriteInfo(), texte, QString(), 2);
}

bool TArchivageBaseKS::EcrireArchive(const QString& AFichier, QString& AErreur) {
  TypeParametresArchivage p;
  Tache()->GetParametres(p);
  TypeFichiersAnnexesArchives annexes{TypeFichierAnnexeArchive::FAA_InternetCategorie,
                                      TypeFichierAnnexeArchive::FAA_JournalEvt,
                                      TypeFichierAnnexeArchive::FAA_FichierProfils};
  if (p.AvecDocJoint) annexes.Inclure(TypeFichierAnnexeArchive::FAA_DocumentsJoints);
  if (p.AvecPhoto) annexes.Inclure(TypeFichierAnnexeArchive::FAA_Photos);
  if (p.AvecLettreType) annexes.Inclure(TypeFichierAnnexeArchive::FAA_LettresTypes);
  try {
    TConstructeurArchiveBaseComplete constructeur(Tache()->Base(), Tache()->NetBase()->NomFichier(), annexes);
    constructeur.LancerConstruction(AFichier, nullptr);
    return true;
  } catch (const Exception& e) {
    AErreur = e.Message();
    return false;
  }
}

KS_CLASSE_DEFINIE(TTacheSauvegardeCP)
KS_CLASSE_DEFINIE(TTacheSauvegardeKS)
KS_CLASSE_DEFINIE(TSauvegardeBaseCP)
KS_CLASSE_DEFINIE(TTacheArchivageCP)
KS_CLASSE_DEFINIE(TTacheArchivageKS)
KS_CLASSE_DEFINIE(TArchivageBaseCP)
KS_CLASSE_DEFINIE(TArchivageBaseKS)

}  // namespace ks
