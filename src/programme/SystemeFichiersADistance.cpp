/*
 * Serves a remote client's requests about the server's files: listing, reading, writing, creating
 * and renaming under a set of managed roots, plus a stored list of shares. Short requests answer
 * directly or throw. The five slow ones check the path on the calling thread, build the caller's
 * notification proxy there, then hand both to Lancer, which starts a job on a secondary thread and
 * keeps its owner in FAppels. When the job ends, the owner turns the result, or the exception,
 * into one notification carrying the client's call identifier. The free functions in the first
 * half do the path checks and the disk work.
 */
#include "programme/SystemeFichiersADistance.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/TraitementsDifferes.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/services/GestionProxies.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"
#include "programme/ServiceInfosFichiersServeur.h"
#include "programme/ServiceInfosServeur.h"

namespace ks {

// Both messages quote the path or name as it was asked for, before any normalisation.
KS_CHAINE_RESSOURCE(SystemeFichiersADistance, CheminHorsRacines, "Chemin hors des dossiers gérés par le serveur : %s")
KS_CHAINE_RESSOURCE(SystemeFichiersADistance, NomDossierRefuse, "Nom de dossier refusé : %s")

namespace {

// Element names inside the application's parameter document. Shares already stored are found by
// these exact names, so a change here would make them invisible.
const QString cBalisePartages = QStringLiteral("PARTAGESRESEAUX");
const QString cBalisePartage = QStringLiteral("PARTAGE");

// "/a/b//" becomes "/a/b", while "/" stays as it is because the loop stops at one character. Paths
// and roots both go through here, so that they compare alike.
QString SansSeparateurFinal(QString AChemin) {
  while (AChemin.size() > 1 && AChemin.endsWith(QLatin1Char('/'))) AChemin.chop(1);
  return AChemin;
}

// The local time of a file's stamp as a TDateTime.
TDateTime DateFichier(const struct timespec& AInstant) {
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections below. A TDateTime is a
  // number of days since 30 December 1899 with the time as a fraction: 1 January 1900 at 06:00
  // gives 2 + 21600 / 86400 = 2.25. A stamp that can't be converted gives 0.
  const time_t t = AInstant.tv_sec;
  struct tm local {};
  if (!::localtime_r(&t, &local)) return 0;
  const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const double secondes = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + AInstant.tv_nsec / 1e9;
  return double(QDate(1899, 12, 30).daysTo(date)) + secondes / 86400.0;
}

// The system's text of the last error.
QString TexteDerniereErreur() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Walks AChemin's visible entries (no name starting with ".", no link),
// their state read without following links.
template <class F>
void ParcourirVisibles(const QString& ARepertoire, F&& AVisiter) {
  // An unopenable folder throws, with the system's reason; an entry that can't be examined is
  // merely skipped. Entries come in the order readdir gives them, which is not sorted.
  const QByteArray chemin = QFile::encodeName(ARepertoire);
  DIR* dossier = ::opendir(chemin.constData());
  if (!dossier) throw Exception(Format(QStringLiteral("%s : %s"), ARepertoire, TexteDerniereErreur()));
  // Entries are examined relative to the open folder's descriptor, so no full path has to be built
  // for each one, and the names stay tied to the folder actually opened. The descriptor belongs to
  // the DIR and is closed by closedir.
  const int fd = ::dirfd(dossier);
  while (const dirent* entree = ::readdir(dossier)) {
    if (entree->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    struct stat etat {};
    // An entry may vanish between readdir and this call; skipping it keeps the rest of the listing
    // usable.
    if (::fstatat(fd, entree->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Because links aren't followed, a link to a folder shows up as a link and is dropped here.
    // Sockets, pipes and devices go too, so a visitor that finds no directory can conclude it has
    // a regular file.
    if (S_ISLNK(etat.st_mode) || (!S_ISDIR(etat.st_mode) && !S_ISREG(etat.st_mode))) continue;
    AVisiter(QFile::decodeName(entree->d_name), etat);
  }
  ::closedir(dossier);
}

}  // namespace

// Collects the data root and the roots of the four kinds of automatic task. They are trimmed
// before the duplicate test, so "/data" and "/data/" count once.
QStringList RacinesSystemeFichiersGerees() {
  QStringList racines;
  auto ajouter = [&racines](const QString& ARacine) {
    const QString racine = SansSeparateurFinal(ARacine);
    // Relative roots are left out, and so is "/" itself, which would put the whole file system
    // under management.
    if (racine.startsWith(QLatin1Char('/')) && racine.size() > 1 && !racines.contains(racine)) racines.append(racine);
  };
  ajouter(TRacineDonnees::Racine());
  for (TypeRacineTacheAuto genre : {TypeRacineTacheAuto::Sauvegarde, TypeRacineTacheAuto::Archivage,
                                    TypeRacineTacheAuto::Export, TypeRacineTacheAuto::Import})
    for (const QString& racine : RacinesTacheAuto(genre, nullptr)) ajouter(racine);
  return racines;
}

// Decides whether a path lies under one of the roots, twice: first on its text, then with links
// resolved. ACheminNormalise is emptied at the start and filled only on success, so it can't carry
// a refused path. What it receives is the path trimmed of final separators, not the resolved one.
bool CheminSousRacinesGerees(const QString& AChemin, const QStringList& ARacines, QString& ACheminNormalise) {
  ACheminNormalise.clear();
  if (!AChemin.startsWith(QLatin1Char('/'))) return false;
  const QString chemin = SansSeparateurFinal(AChemin);
  if (!RepertoireSousRacines(chemin, ARacines)) return false;
  // Links resolved: the part that exists must stay under a root's own
  // resolved path.
  QString existant = chemin;
  while (!QFileInfo::exists(existant) && existant.size() > 1) existant = QFileInfo(existant).path();
  // canonicalFilePath gives an empty string for a path that doesn't exist, so the loop above first
  // climbs to an existing ancestor. For "/data/a/new/x" where only "/data/a" exists, "/data/a" is
  // resolved; if that is a link to "/etc", the path is refused although its text begins with a
  // root. This lets paths still to be created be checked as well.
  const QString reel = QFileInfo(existant).canonicalFilePath();
  if (reel.isEmpty()) return false;
  // The roots are resolved too. Were "/data" a link to "/mnt/d", everything in it would resolve
  // under "/mnt/d" and fail against the unresolved root. A root that doesn't exist keeps its text.
  QStringList racinesReelles;
  for (const QString& racine : ARacines) {
    const QString r = QFileInfo(racine).canonicalFilePath();
    racinesReelles.append(r.isEmpty() ? racine : r);
  }
  if (!RepertoireSousRacines(reel, racinesReelles)) return false;
  ACheminNormalise = chemin;
  return true;
}

// Gives names only, without the parent's path. Throws if the folder can't be opened.
TStringDynArray RepertoiresFils(const QString& ARepertoire) {
  TStringDynArray fils;
  ParcourirVisibles(ARepertoire, [&](const QString& ANom, const struct stat& AEtat) {
    if (S_ISDIR(AEtat.st_mode)) fils.push_back(ANom);
  });
  return fils;
}

// Each filter is an ending: ".xml" becomes the mask "*.xml", and a file is kept as soon as one
// mask matches. Folders are kept whatever the filters, with a size of 0. With no filter at all, no
// file passes and only folders remain.
TFichierOuRepertoireDynArray RepertoiresEtFichiers(const QString& ARepertoire, const std::vector<QString>& AFiltres) {
  std::vector<QString> masques;
  masques.reserve(AFiltres.size());
  for (const QString& filtre : AFiltres) masques.push_back(QLatin1Char('*') + filtre);
  TFichierOuRepertoireDynArray entrees;
  ParcourirVisibles(ARepertoire, [&](const QString& ANom, const struct stat& AEtat) {
    const bool fichier = !S_ISDIR(AEtat.st_mode);
    if (fichier) {
      bool retenu = false;
      for (const QString& masque : masques)
        if ((retenu = CorrespondAuMasque(ANom, masque))) break;
      if (!retenu) return;
    }
    entrees.push_back({fichier, ANom, fichier ? int64_t(AEtat.st_size) : 0, DateFichier(AEtat.st_mtim)});
  });
  return entrees;
}

// Loads the whole file into memory. Failure to open or read is not thrown: it gives an empty
// array, the same result as an empty file.
TByteDynArray LireContenuFichier(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  const QByteArray octets = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) return {};
  return TByteDynArray(octets.begin(), octets.end());
}

// Creates the missing parent folders, then writes through QSaveFile, which fills a temporary file
// and puts it in place of the target only at commit. Leaving early on a failed write therefore
// keeps the previous content intact.
bool EcrireContenuFichier(const QString& AChemin, const TByteDynArray& AContenu) {
  const QString dossier = QFileInfo(AChemin).path();
  if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isDir()) return false;
  QSaveFile fichier(AChemin);
  if (!fichier.open(QIODevice::WriteOnly)) return false;
  if (fichier.write(reinterpret_cast<const char*>(AContenu.data()), qint64(AContenu.size())) != qint64(AContenu.size()))
    return false;
  return fichier.commit();
}

// ---------------------------------------------------------------------------
// The slow calls.

// One job: its work, run on its thread, fills its own results.
class TJobSystemeFichiers : public TThreadTraitementLongBloquant {
  KS_CLASSE(TJobSystemeFichiers, TThreadTraitementLongBloquant)
 public:
  // The work receives the job itself, so that it can store its result in the one field matching
  // its call. It runs after the request has returned and must own what it captures, not refer to
  // the caller's data.
  explicit TJobSystemeFichiers(std::function<void(TJobSystemeFichiers&)> ATravail) : FTravail(std::move(ATravail)) {}

  bool FEstAccessible = false;
  TStringDynArray FRepertoiresFils;
  TFichierOuRepertoireDynArray FRepertoiresEtFichiers;
  TByteDynArray FContenu;
  bool FEstEnregistrer = false;

 protected:
  void Executer() override { FTravail(*this); }

 private:
  std::function<void(TJobSystemeFichiers&)> FTravail;
};

// The owner of one slow call: sends its answer from the main thread.
class TServiceSystemeFichiersADistance::TServiceSystemeFichiers : public TServiceTraitementLongBloquantThreadSecondaire {
  KS_CLASSE(TServiceSystemeFichiers, TServiceTraitementLongBloquantThreadSecondaire)
 public:
  TServiceSystemeFichiers(uint8_t AGenre, Ptr<INotifSystemeFichierADistance> ANotification, const TGUID& AIdentifiant)
      : TServiceTraitementLongBloquantThreadSecondaire(true),
        FGenreTraitement(AGenre),
        FNotification(std::move(ANotification)),
        FIdentifiantAppel(AIdentifiant) {}

  uint8_t FGenreTraitement;
  Ptr<INotifSystemeFichierADistance> FNotification;
  TGUID FIdentifiantAppel;
  // Set when the job has ended, even if there was nobody to notify. The object only marks itself
  // here; NombreAppelsEnCours removes it from FAppels later, so it isn't released in the middle of
  // its own callback.
  bool FRepondu = false;

 protected:
  void TraitementTermine(TThreadTraitementLongBloquant& AThread) override {
    // The cast holds because Lancer pairs these owners only with TJobSystemeFichiers.
    auto& job = static_cast<TJobSystemeFichiers&>(AThread);
    // Moving the pointer out leaves the field null, so a call can't answer twice. Destroy relies
    // on the same null to silence a job still running.
    Ptr<INotifSystemeFichierADistance> notification = std::move(FNotification);
    FRepondu = true;
    if (!notification) return;
    // A failed job has no result to send, so its exception is rethrown locally just to get at its
    // text, which goes to the client through SurException instead of the normal answer.
    if (job.FExceptionARedeclencher) {
      QString message;
      try {
        std::rethrow_exception(job.FExceptionARedeclencher);
      } catch (const Exception& e) {
        message = e.Message();
      } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
      }
      job.FExceptionARedeclencher = nullptr;
      notification->SurException(FIdentifiantAppel, message);
      return;
    }
    switch (FGenreTraitement) {
      case 0: notification->SurReponseEstUnCheminAccessibleAsync(FIdentifiantAppel, job.FEstAccessible); break;
      case 1: notification->SurReponseRepertoiresFilsAsync(FIdentifiantAppel, job.FRepertoiresFils); break;
      case 2: notification->SurReponseRepertoiresEtFichiersAsync(FIdentifiantAppel, job.FRepertoiresEtFichiers); break;
      case 3: notification->SurReponseRecupererContenuFichierAsync(FIdentifiantAppel, job.FContenu); break;
      default: notification->SurReponseEnregistrerContenuFichierAsync(FIdentifiantAppel, job.FEstEnregistrer); break;
    }
  }
};

// FRacines holds the function, not its result: the roots are computed again at each request, so a
// changed task root is taken into account without rebuilding the service.
TServiceSystemeFichiersADistance::TServiceSystemeFichiersADistance(TListeProxiesServicesInvocables* AListe,
                                                                   IPersistanceParametresApplicatif* APersistance,
                                                                   TGestionnaireInvocateursMultiplesCS* AInvocateursCS,
                                                                   ICommuniquantReseau* ACommuniquant)
    : TServiceInvocable(AListe),
      FPersistance(APersistance),
      FInvocateursCS(AInvocateursCS),
      FCommuniquant(ACommuniquant),
      FRacines(RacinesSystemeFichiersGerees) {}

TServiceSystemeFichiersADistance::~TServiceSystemeFichiersADistance() = default;

// Publishes the interface. The interfaces are registered first because the description is built
// from the code found by identifier just after.
void TServiceSystemeFichiersADistance::DeclarerProxies() {
  EnregistrerInterfaces_ISystemeFichierADistance();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceSystemeFichierADistance::IID)->Declaration);
  // The special authorisation is attached method by method, by name, so a method added to the
  // interface must be added to this list to receive it. The methods named here also call
  // ExigerAdministrateurServeur before anything else, the two share declarations doing so through
  // ModifierPartage.
  for (const char* methode :
       {"GetInfosServeur", "GetPartageMemorises", "EstUnCheminAccessibleAsync", "GetRepertoiresFilsAsync",
        "GetRepertoiresEtFichiersAsync", "CreerDossier", "RenommerDossier", "DeclarerPartage",
        "SupprimerDeclarationPartage", "RecupererContenuFichierAsync", "EnregistrerContenuFichierAsync"})
    description->GetInfoMethodeDeNom(QString::fromLatin1(methode))->AutorisationsSpeciales =
        AutorisationsInfosFichiersServeur;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientTousSaufGestion);
  RecenserProxy(proxy.get());
}

void TServiceSystemeFichiersADistance::Destroy() {
  // Jobs under way are waited for and their answers dropped.
  for (const Ptr<TServiceSystemeFichiers>& appel : FAppels) {
    // Must come before the service is removed: if the job ends meanwhile, TraitementTermine finds
    // no notification and returns without touching the client.
    appel->FNotification = nullptr;
    if (appel->GetServiceActif()) {
      TServicesApplication::Enlever(appel.get());
      appel->SetServiceActif(false);
    }
  }
  FAppels.clear();
  TServiceInvocable::Destroy();
}

void TServiceSystemeFichiersADistance::SetPersistance(IPersistanceParametresApplicatif* APersistance) {
  FPersistance = APersistance;
}

// Counting also cleans up: answered calls are dropped from FAppels first. Lancer calls it for that
// effect alone, so finished owners and their identifiers don't pile up.
int TServiceSystemeFichiersADistance::NombreAppelsEnCours() {
  std::erase_if(FAppels, [](const Ptr<TServiceSystemeFichiers>& AAppel) { return AAppel->FRepondu; });
  return int(FAppels.size());
}

// For the requests that answer directly: a path outside the roots throws. The slow requests make
// the same check themselves, since their refusal has to travel as a notification.
QString TServiceSystemeFichiersADistance::Confiner(const QString& AChemin) {
  QString chemin;
  if (!CheminSousRacinesGerees(AChemin, FRacines ? FRacines() : QStringList(), chemin))
    throw Exception(Format(SystemeFichiersADistance_RS_CheminHorsRacines(), AChemin));
  return chemin;
}

// Must run during the request, on its own thread, because it reads the context of the connected
// user; the callers evaluate it as an argument, before the job starts. A nonzero connection
// identifier leads to a proxy for that connection alone, otherwise the multiple invoker is used.
// The result may be null, in which case the work is still done but nobody is told.
Ptr<INotifSystemeFichierADistance> TServiceSystemeFichiersADistance::NotificationAppelant() {
  TypeContexteUtilisateurConnecte contexte;
  if (Ptr<IContexteUtilisateurConnecte> utilisateur = ContexteUtilisateurConnecteRecense())
    utilisateur->LireContexteUtilisateurConnecte(contexte);
  if (FCommuniquant && contexte.IdentConnexionDirecte != 0) {
    // To the caller's connection alone, as the diffusion party (identifier
    // 1) sends the server-level notifications.
    Ptr<IInterlocuteur> interlocuteur;
    CreerInterlocuteurClientUnique(1, FCommuniquant, ProtocoleTcp, interlocuteur,
                                   int32_t(contexte.IdentConnexionDirecte));
    Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
        Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(INotifSystemeFichierADistance::IID)->Declaration), true,
        TypeDeClientTousSaufGestion);
    proxy->SetInvocateur(
        Nouveau<TNetInvocateurService>(interlocuteur.get(), TypeDeClientTousSaufGestion, ClefInvocateursMultiples).get());
    return Supports<INotifSystemeFichierADistance>(proxy.get());
  }
  if (!FInvocateursCS) return nullptr;
  Ptr<TObjInvocateurMultipleInterface> invocateur =
      FInvocateursCS->GetInvocateurMultiple<INotifSystemeFichierADistance>();
  return invocateur ? invocateur->InvocateurDe<INotifSystemeFichierADistance>() : nullptr;
}

// Starts a slow call, or refuses it when AErreur isn't empty. A refusal is sent before this method
// returns and AJob is never run. Its form follows the kind: the listings get an exception text,
// reading gets empty content and writing gets false, which is also how those last two report a
// disk failure.
void TServiceSystemeFichiersADistance::Lancer(uint8_t AGenre, const TGUID& AIdentifiant,
                                              std::function<void(TJobSystemeFichiers&)> AJob,
                                              Ptr<INotifSystemeFichierADistance> ANotification, const QString& AErreur) {
  NombreAppelsEnCours();  // the answered ones go
  if (!AErreur.isEmpty()) {
    // Refused before any file operation.
    if (AGenre <= 2 && ANotification) ANotification->SurException(AIdentifiant, AErreur);
    else if (AGenre == 3 && ANotification) ANotification->SurReponseRecupererContenuFichierAsync(AIdentifiant, {});
    else if (ANotification) ANotification->SurReponseEnregistrerContenuFichierAsync(AIdentifiant, false);
    return;
  }
  Ptr<TServiceSystemeFichiers> appel = Nouveau<TServiceSystemeFichiers>(AGenre, std::move(ANotification), AIdentifiant);
  // The list holds the owner while its job runs, and gives Destroy the means to reach it.
  FAppels.push_back(appel);
  appel->Lancer(TThreadTraitementLongBloquant::Lancer<TJobSystemeFichiers>(std::move(AJob)));
}

void TServiceSystemeFichiersADistance::GetInfosServeur(QString& ANomUtilisateur, QString& ANomDomaine,
                                                       QString& ANomMachineServeur,
                                                       TDisqueOuPartageDynArray& ADisquesLocaux,
                                                       TDisqueOuPartageDynArray& APartagesMemorises) {
  ExigerAdministrateurServeur();
  // The process's account.
  struct passwd compte {};
  // getpwuid_r returns 0 even when the account has no entry, leaving this pointer null, so both
  // are tested. The strings of compte point into tampon, so the name is copied into a QString
  // while the buffer is still alive.
  struct passwd* trouve = nullptr;
  char tampon[4096];
  ANomUtilisateur = ::getpwuid_r(::geteuid(), &compte, tampon, sizeof tampon, &trouve) == 0 && trouve
                        ? QString::fromLocal8Bit(compte.pw_name)
                        : qEnvironmentVariable("USER");
  ANomMachineServeur = GetNomCompletMachine();
  // The host's domain: what follows the machine's first name.
  const qsizetype point = ANomMachineServeur.indexOf(QLatin1Char('.'));
  // "srv.example.lan" has its first dot at 3 and gives "example.lan". A name without a dot gives
  // -1, and the full machine name then serves as the domain.
  ANomDomaine = point > 0 ? ANomMachineServeur.mid(point + 1) : ANomMachineServeur;
  // The client sees the managed roots as the server's disks, each with its path as both values. A
  // root that isn't an existing folder is left out.
  ADisquesLocaux.clear();
  for (const QString& racine : FRacines ? FRacines() : QStringList())
    if (QFileInfo(racine).isDir()) ADisquesLocaux.push_back({racine, racine});
  APartagesMemorises = GetPartageMemorises();
}

// Without persistence, document root or section, the list is simply empty. The first value of each
// entry is left blank and the second carries the stored text.
TDisqueOuPartageDynArray TServiceSystemeFichiersADistance::GetPartageMemorises() {
  ExigerAdministrateurServeur();
  TDisqueOuPartageDynArray partages;
  if (!FPersistance) return partages;
  const TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return partages;
  if (const TNoeudXml section = racine.PremierElementEnfant(cBalisePartages))
    for (const TNoeudXml& partage : section.ElementsEnfants(cBalisePartage)) partages.push_back({{}, partage.Texte()});
  return partages;
}

// Declaring and removing share one path: the first matching entry is deleted, then added back at
// the end when declaring. With A and B stored, declaring A gives B, A, so repeating a declaration
// doesn't make the list grow. The document is saved in every case that gets this far, even if no
// entry matched.
void TServiceSystemeFichiersADistance::ModifierPartage(const QString& APartage, bool ADeclarer) {
  ExigerAdministrateurServeur();
  if (!FPersistance) return;
  TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return;
  TNoeudXml section = racine.PremierElementEnfant(cBalisePartages);
  if (!section) {
    section = racine.AjouterElement(cBalisePartages);
    section.SetAttribut(QStringLiteral("VERSION"), QStringLiteral("1"));
  }
  // Compared in code: the share's text never makes a query.
  for (TNoeudXml& partage : section.ElementsEnfants(cBalisePartage))
    if (partage.Texte() == APartage) {
      // The loop ends right after the deletion, so it doesn't go on from an element that has just
      // been removed.
      partage.Supprimer();
      break;
    }
  if (ADeclarer) section.AjouterElement(cBalisePartage).SetTexte(APartage);
  FPersistance->Sauvegarder();
}

void TServiceSystemeFichiersADistance::DeclarerPartage(const QString& APartage) { ModifierPartage(APartage, true); }

void TServiceSystemeFichiersADistance::SupprimerDeclarationPartage(const QString& APartage) {
  ModifierPartage(APartage, false);
}

void TServiceSystemeFichiersADistance::CreerDossier(const QString& ADossierPere, const QString& ANouveauRepertoire) {
  ExigerAdministrateurServeur();
  // The joined path is checked, not just the parent, so the new name counts in the decision.
  // mkpath also creates missing intermediate folders and succeeds if the folder is already there.
  const QString chemin = Confiner(ADossierPere + QLatin1Char('/') + ANouveauRepertoire);
  if (!QDir().mkpath(chemin)) throw Exception(TexteDerniereErreur());
}

// The names are tested before they are joined to the parent, since only the parent goes through
// Confiner. RENAME_NOREPLACE makes the system refuse an existing target in the same step as the
// rename; a plain rename would replace an empty folder, and a separate test beforehand would leave
// a gap between the two.
void TServiceSystemeFichiersADistance::RenommerDossier(const QString& ADossierPere, const QString& AAncienNom,
                                                       const QString& ANouveauNom) {
  ExigerAdministrateurServeur();
  for (const QString& nom : {AAncienNom, ANouveauNom})
    if (!EstNomFichierSimple(nom)) throw Exception(Format(SystemeFichiersADistance_RS_NomDossierRefuse(), nom));
  const QString pere = Confiner(ADossierPere);
  const QString ancien = pere + QLatin1Char('/') + AAncienNom;
  const QString nouveau = pere + QLatin1Char('/') + ANouveauNom;
  struct stat etat {};
  if (::lstat(QFile::encodeName(ancien).constData(), &etat) != 0) throw Exception(TexteDerniereErreur());
  // lstat doesn't follow links, so a link to a folder is refused here like a file. errno is set by
  // hand because lstat succeeded and the message is drawn from errno.
  if (!S_ISDIR(etat.st_mode)) {
    errno = ENOTDIR;
    throw Exception(TexteDerniereErreur());
  }
  // Never over an existing entry.
  if (::renameat2(AT_FDCWD, QFile::encodeName(ancien).constData(), AT_FDCWD, QFile::encodeName(nouveau).constData(),
                  RENAME_NOREPLACE) != 0)
    throw Exception(TexteDerniereErreur());
}

void TServiceSystemeFichiersADistance::EstUnCheminAccessibleAsync(const TGUID& AIdentifiantAppel,
                                                                  const QString& AChemin, bool ACheminEstUnFichier) {
  ExigerAdministrateurServeur();
  QString chemin;
  // Unlike the other slow calls, a refused path isn't an error here: Lancer gets an empty error
  // text, the job runs and the client receives a plain false.
  const bool permis = CheminSousRacinesGerees(AChemin, FRacines ? FRacines() : QStringList(), chemin);
  // A path outside the roots is not accessible to the client.
  Lancer(0, AIdentifiantAppel,
         [chemin, permis, ACheminEstUnFichier](TJobSystemeFichiers& AJob) {
           const QFileInfo info(chemin);
           AJob.FEstAccessible = permis && !chemin.isEmpty() && (ACheminEstUnFichier ? info.isFile() : info.isDir());
         },
         NotificationAppelant(), QString());
}

void TServiceSystemeFichiersADistance::GetRepertoiresFilsAsync(const TGUID& AIdentifiantAppel,
                                                               const QString& ARepertoirePere) {
  ExigerAdministrateurServeur();
  QString chemin, erreur;
  if (!CheminSousRacinesGerees(ARepertoirePere, FRacines ? FRacines() : QStringList(), chemin))
    erreur = Format(SystemeFichiersADistance_RS_CheminHorsRacines(), ARepertoirePere);
  // The lambda keeps its own copy of the checked path, as the local variable is gone by the time
  // the job runs. On refusal that copy is empty, but Lancer returns without running it.
  Lancer(1, AIdentifiantAppel, [chemin](TJobSystemeFichiers& AJob) { AJob.FRepertoiresFils = RepertoiresFils(chemin); },
         NotificationAppelant(), erreur);
}

void TServiceSystemeFichiersADistance::GetRepertoiresEtFichiersAsync(const TGUID& AIdentifiantAppel,
                                                                     const QString& ARepertoirePere,
                                                                     std::span<const QString> AFiltres) {
  ExigerAdministrateurServeur();
  QString chemin, erreur;
  if (!CheminSousRacinesGerees(ARepertoirePere, FRacines ? FRacines() : QStringList(), chemin))
    erreur = Format(SystemeFichiersADistance_RS_CheminHorsRacines(), ARepertoirePere);
  // The span only views the caller's strings, which may not outlive the request, so they are
  // copied and then moved into the job.
  std::vector<QString> filtres(AFiltres.begin(), AFiltres.end());
  Lancer(2, AIdentifiantAppel,
         [chemin, filtres = std::move(filtres)](TJobSystemeFichiers& AJob) {
           AJob.FRepertoiresEtFichiers = RepertoiresEtFichiers(chemin, filtres);
         },
         NotificationAppelant(), erreur);
}

void TServiceSystemeFichiersADistance::RecupererContenuFichierAsync(const TGUID& AIdentifiantAppel,
                                                                    const QString& AChemin) {
  ExigerAdministrateurServeur();
  QString chemin, erreur;
  if (!CheminSousRacinesGerees(AChemin, FRacines ? FRacines() : QStringList(), chemin))
    erreur = Format(SystemeFichiersADistance_RS_CheminHorsRacines(), AChemin);
  // A refused path and an unreadable file both reach the client as empty content; the text in
  // erreur only selects the refusal and is not sent for this kind.
  Lancer(3, AIdentifiantAppel, [chemin](TJobSystemeFichiers& AJob) { AJob.FContenu = LireContenuFichier(chemin); },
         NotificationAppelant(), erreur);
}

void TServiceSystemeFichiersADistance::EnregistrerContenuFichierAsync(const TGUID& AIdentifiantAppel,
                                                                      const QString& AChemin,
                                                                      const TByteDynArray& AContenu) {
  ExigerAdministrateurServeur();
  QString chemin, erreur;
  // The order matters: the first test fills chemin, from which the second takes the file name.
  // Failing either gives the client the same false.
  if (!CheminSousRacinesGerees(AChemin, FRacines ? FRacines() : QStringList(), chemin) ||
      !EstNomFichierSimple(QFileInfo(chemin).fileName()))
    erreur = Format(SystemeFichiersADistance_RS_CheminHorsRacines(), AChemin);
  Lancer(4, AIdentifiantAppel,
         [chemin, AContenu](TJobSystemeFichiers& AJob) { AJob.FEstEnregistrer = EcrireContenuFichier(chemin, AContenu); },
         NotificationAppelant(), erreur);
}

}  // namespace ks
