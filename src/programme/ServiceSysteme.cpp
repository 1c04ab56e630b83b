/*
 * Turns a planning into a systemd service: its parameters become the text of a unit file, which is
 * written to the units folder and then driven through systemctl. The same file is read back to
 * recognise and list the services, so writer and reader must agree on the title prefix and on the
 * escaping. Whether a service exists is decided by its file, and its state by asking the manager.
 * Each command replaces the one stored output text, from which the error messages are made. A
 * separate controller hooks the server's activation event and throws when a plain process would
 * serve in place of the installed service.
 */
#include "programme/ServiceSysteme.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/HoteServiceSysteme.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "programme/ErreursMiseEnService.h"

namespace ks {

// The %s places are filled by Format in the order of its arguments, so a reworded text must keep
// their number and order.
KS_CHAINE_RESSOURCE(ServiceSysteme, DescriptionService,
                    "Serveur Kalostrennium. Gestion de plannings annuels pour l'enseignement supérieur et la formation.")
KS_CHAINE_RESSOURCE(ServiceSysteme, ServeurIntrouvable, "TParametresServicesNTServeurDonnees : Serveur de données introuvable")
KS_CHAINE_RESSOURCE(ServiceSysteme, EnCoursDeDev, "en cours de dev")
KS_CHAINE_RESSOURCE(ServiceSysteme, DroitsSuperUtilisateur,
                    "Cette commande demande les droits du super-utilisateur (root) du système.")
KS_CHAINE_RESSOURCE(ServiceSysteme, EcritureUniteImpossible, "Impossible d'écrire le fichier de service %s.")
KS_CHAINE_RESSOURCE(ServiceSysteme, CommandeImpossible, "La commande %s a échoué : %s")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatArrete, "Arrêté")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatDemarrage, "Démarrage en cours")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatArret, "Arrêt en cours")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatDemarre, "Démarré")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatRedemarrage, "Redémarrage en cours")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatVaEtreSuspendu, "Va être suspendu")
KS_CHAINE_RESSOURCE(ServiceSysteme, EtatSuspendu, "Suspendu")
KS_CHAINE_RESSOURCE(ServiceSysteme, ModeAutomatique, "Automatique")
KS_CHAINE_RESSOURCE(ServiceSysteme, ModeManuel, "Manuel")
KS_CHAINE_RESSOURCE(ServiceSysteme, ModeDesactive, "Désactivé")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime0,
                    "Le service %s a été supprimé, il n'est plus enregistré comme service Windows.")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime1,
                    "Le service %s est arrêté, vous devez fermer le gestionnaire des services Windows et recommencer "
                    "l'opération ou redémarrer Windows.")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime2, "Le service %s est en cours de démarrage ...")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime3, "Le service %s est en cours d'arrêt ...")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime4, "Le service %s est lancé ...")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime5, "Le service %s est en cours de redémarrage ...")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime6, "Le service %s va être suspendu ...")
KS_CHAINE_RESSOURCE(ServiceSysteme, Supprime7, "Le service %s est suspendu ...")

namespace {

// Written at the head of each unit's Description and required when one is read back: with another
// prefix, units already installed would no longer be listed.
const QString cPrefixeTitreSS = QStringLiteral("Quarn - ");
const QString cSectionServicesSysteme = QStringLiteral("SERVICESSYSTEME");
// A command of the manager never blocks the main thread longer.
constexpr int cDelaiCommandeSS = 30000;

// A word of a command line as the manager reads it: double-quoted, its
// backslashes and quotes escaped, "%" doubled (no specifier) and "$" doubled
// (no variable); a line break cannot be written and becomes a blank.
QString MotUniteSS(const QString& AMot) {
  // For example, the word a"b%c is written as "a\"b%%c", with the outer quotes included.
  QString mot;
  mot.reserve(AMot.size() + 2);
  mot += QLatin1Char('"');
  for (const QChar c : AMot) {
    // The extra character goes in before the character itself, which is appended below: a
    // backslash before a quote or backslash, a second copy for a percent or dollar sign.
    if (c == u'\\' || c == u'"')
      mot += QLatin1Char('\\');
    else if (c == u'%' || c == u'$')
      mot += c;
    // A raw line break would end the ExecStart line and make the rest of the word a line of its
    // own in the unit.
    if (c == u'\n' || c == u'\r')
      mot += QLatin1Char(' ');
    else
      mot += c;
  }
  return mot + QLatin1Char('"');
}

// A value of a unit's line: "%" doubled, line breaks as blanks.
QString ValeurUniteSS(const QString& AValeur) {
  // Quotes and dollar signs stay as they are, since these values are not split into words as a
  // command line is. "50 %" becomes "50 %%".
  QString valeur = AValeur;
  valeur.replace(QLatin1Char('%'), QStringLiteral("%%")).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return valeur.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// A unit's value read back: "%%" to "%".
QString ValeurLueSS(const QString& AValeur) {
  // The reverse of ValeurUniteSS except for line breaks, which were written as blanks and stay
  // blanks.
  QString valeur = AValeur.trimmed();
  return valeur.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The words of an ExecStart value: quoted words unescaped, bare words split
// at blanks (the manager's "$$" and "%%" read back).
QStringList MotsLigneSS(const QString& ALigne) {
  QStringList mots;
  QString mot;
  // dansMot is kept apart from the text of the word so that an empty quoted word still counts:
  // -Serveur "" gives two words, the second one empty.
  bool dansMot = false, guillemets = false;
  for (qsizetype i = 0; i < ALigne.size(); ++i) {
    const QChar c = ALigne[i];
    if (guillemets) {
      // Inside quotes a backslash gives the next character literally. As the very last character
      // of the line it has nothing to escape and is kept.
      if (c == u'\\' && i + 1 < ALigne.size()) {
        mot += ALigne[++i];
      } else if (c == u'"') {
        guillemets = false;
      } else {
        mot += c;
      }
      continue;
    }
    if (c == u' ' || c == u'\t') {
      if (dansMot) mots << mot;
      mot.clear();
      dansMot = false;
    } else if (c == u'"') {
      // Quotes may open in the middle of a word: ab"c d" gives the single word abc d. If they are
      // not closed, the rest of the line belongs to the word.
      guillemets = dansMot = true;
    } else {
      mot += c;
      dansMot = true;
    }
  }
  if (dansMot) mots << mot;
  // The doubled signs are undone after the split, on whole words, quoted or bare.
  for (QString& m : mots) m.replace(QStringLiteral("%%"), QStringLiteral("%")).replace(QStringLiteral("$$"), QStringLiteral("$"));
  return mots;
}

// A failed service waiting for its next try is "activating" with the sub-state "auto-restart". It
// is answered as stopped, not as starting, so that ChangerEtatServiceNT does not wait through the
// restart delay.
uint32_t EtatDepuisSystemdSS(const QString& AActif, const QString& ASousEtat) {
  if (AActif == QLatin1String("active")) return 4;
  if (AActif == QLatin1String("activating")) return ASousEtat == QLatin1String("auto-restart") ? 1 : 2;
  if (AActif == QLatin1String("deactivating")) return 3;
  if (AActif == QLatin1String("reloading")) return 5;
  return 1;  // inactive, failed, maintenance
}

// The prefix tests also take the variants "enabled-runtime" and "masked-runtime". An empty or
// unlisted text gives 5.
uint32_t ModeDepuisSystemdSS(const QString& AEtatFichier) {
  if (AEtatFichier.startsWith(QLatin1String("enabled"))) return 2;
  if (AEtatFichier == QLatin1String("disabled") || AEtatFichier == QLatin1String("static") ||
      AEtatFichier == QLatin1String("indirect") || AEtatFichier == QLatin1String("linked"))
    return 3;
  if (AEtatFichier.startsWith(QLatin1String("masked"))) return 4;
  return 5;
}

// The states worth waiting on. EtatDepuisSystemdSS does not give 6; it is here to complete the
// numbering.
bool EtatEnAttenteSS(uint32_t AEtat) { return AEtat == 2 || AEtat == 3 || AEtat == 5 || AEtat == 6; }

}  // namespace

QString IdentifiantServiceNT(const TypeVersion& AVersion, const QString& APlanning) {
  // A version with fewer than two numbers is completed with zeros.
  const auto numero = [&](std::size_t i) { return i < AVersion.Numeros.size() ? int(AVersion.Numeros[i]) : 0; };
  // The pieces put in are digits and hexadecimal letters, so no later arg can mistake part of them
  // for a place marker.
  return QStringLiteral("SERVEURKS%1%2%3Service")
      .arg(numero(0))
      .arg(numero(1))
      .arg(QString::number(TMethodesMathematique::Crc32(APlanning), 16).toUpper());
}

TypeParametresServiceNT ParametresServiceNTServeurDonnees(const TypeVersion& AVersion, const QString& APlanning,
                                                          const TBaseXiUTI* ABaseUtilisateurs,
                                                          const QString& AExecutable) {
  const auto numero = [&](std::size_t i) { return i < AVersion.Numeros.size() ? int(AVersion.Numeros[i]) : 0; };
  QString nom;
  // The empty name is handled before the users base is searched; otherwise it would raise the
  // missing-row exception whenever a base is given.
  if (APlanning.isEmpty()) {
    nom = ServiceSysteme_RS_EnCoursDeDev();
  } else if (ABaseUtilisateurs && ABaseUtilisateurs->ServeursDonnees()) {
    const TXiServeurDonnees& serveurs = *ABaseUtilisateurs->ServeursDonnees();
    const uint32_t numeroServeur = serveurs.ChercherParGUID(APlanning);
    // Row number 0 means not found and must not reach Lire.
    if (numeroServeur == 0) throw Exception(ServiceSysteme_RS_ServeurIntrouvable());
    nom = serveurs.Lire(numeroServeur).NomSysteme;
  } else {
    nom = APlanning;
  }
  TypeParametresServiceNT p;
  p.Identifiant = IdentifiantServiceNT(AVersion, APlanning);
  // The display name goes in last, so a "%1" inside it is left as it is.
  p.Titre = QStringLiteral("Serveur KS%1%2 %3").arg(numero(0)).arg(numero(1)).arg(nom);
  p.Description = ServiceSysteme_RS_DescriptionService();
  p.Executable = AExecutable;
  p.LigneDeCommande = QStringLiteral(" -Serveur \"%1\"").arg(APlanning);
  // The same two words as LigneDeCommande, already separated. The unit is made from these, so a
  // quote or blank in the planning name cannot change where a word ends.
  p.Parametres = QStringList{QStringLiteral("-Serveur"), APlanning};
  p.Groupe = QStringLiteral("Kalostrennium");
  return p;
}

TInstanciateurParametresServiceNTServeurKSModeLanceur::TInstanciateurParametresServiceNTServeurKSModeLanceur(
    IInformationApplication* AInformation, IGestionBaseUtilisateurs* AUtilisateurs, QString AExecutable)
    : TObjetInterfacable(true),
      FInformation(AInformation),
      FUtilisateurs(AUtilisateurs),
      FExecutable(AExecutable.isEmpty() ? CheminExecutable() : std::move(AExecutable)) {}

// Defined here because releasing the two counted interfaces needs their full types, which the
// header only declares by name.
TInstanciateurParametresServiceNTServeurKSModeLanceur::~TInstanciateurParametresServiceNTServeurKSModeLanceur() = default;

TypeParametresServiceNT TInstanciateurParametresServiceNTServeurKSModeLanceur::ParametresServiceNT(
    const QString& APlanning) {
  // The application information is used without a test and must be given. The users base is
  // fetched at each call and may be null.
  return ParametresServiceNTServeurDonnees(FInformation->Version(), APlanning,
                                           FUtilisateurs ? FUtilisateurs->GetBaseXiUTI() : nullptr, FExecutable);
}

KS_CLASSE_DEFINIE(TInstanciateurParametresServiceNTServeurKSModeLanceur)

TReglagesServicesSysteme TReglagesServicesSysteme::Lire(IPersistanceParametresApplicatif* AStore) {
  // Starts from the defaults, which stand when there is no store or no section.
  TReglagesServicesSysteme reglages;
  if (!AStore) return reglages;
  const TNoeudXml section = AStore->GetRacine().PremierElementEnfant(cSectionServicesSysteme);
  if (!section) return reglages;
  const auto lire = [&](const char* AElement, QString& AValeur) {
    const TNoeudXml element = section.PremierElementEnfant(QString::fromLatin1(AElement));
    // An element that is missing or blank keeps the default, so a blank COMPTE does not give a
    // unit with an empty User line.
    if (element && !element.Texte().trimmed().isEmpty()) AValeur = element.Texte().trimmed();
  };
  lire("SYSTEMCTL", reglages.Systemctl);
  lire("DOSSIERUNITES", reglages.DossierUnites);
  lire("COMPTE", reglages.Compte);
  return reglages;
}

QString TexteUniteServiceNT(const TypeParametresServiceNT& AParametres, const QString& ACompte) {
  // The registered command line: the executable, the parameters (the
  // planning's switch and name), then -svc; each word quoted.
  QStringList mots{MotUniteSS(AParametres.Executable)};
  // Parameters filled by hand with just a command line are split here and quoted again below, word
  // by word.
  const QStringList parametres =
      AParametres.Parametres.isEmpty() ? MotsLigneSS(AParametres.LigneDeCommande) : AParametres.Parametres;
  for (const QString& mot : parametres) mots << MotUniteSS(mot);
  mots << QStringLiteral("-svc");
  const QString compte = ValeurUniteSS(ACompte);
  QString texte;
  texte += QStringLiteral("# Made by KsServeur for the planning's data server; written whole when installed.\n");
  texte += QStringLiteral("[Unit]\n");
  texte += QStringLiteral("Description=") + ValeurUniteSS(cPrefixeTitreSS + AParametres.Titre) + u'\n';
  // After only sets the order. The network target is also pulled in by Wants, whereas the
  // controller is not: the unit starts even if the controller's unit is absent.
  texte += QStringLiteral("After=network-online.target kscontroleur.service\nWants=network-online.target\n");
  for (const QString& d : AParametres.Dependances) {
    // Requires alone would start both units at once; the After line makes this one wait for its
    // dependency.
    texte += QStringLiteral("Requires=") + ValeurUniteSS(d) + QStringLiteral(".service\n");
    texte += QStringLiteral("After=") + ValeurUniteSS(d) + QStringLiteral(".service\n");
  }
  // With 60 s between tries, the manager's usual window of a few seconds would not see enough
  // starts to reach its limit. Half an hour lets a service that keeps failing be given up.
  texte += QStringLiteral("StartLimitIntervalSec=1800\n\n");
  texte += QStringLiteral("[Service]\n");
  // The unit counts as active when the program reports itself ready, and that report is accepted
  // from the main process alone.
  texte += QStringLiteral("Type=notify\nNotifyAccess=main\n");
  // One name serves for both user and group, so a group named like the account must exist.
  texte += QStringLiteral("User=") + compte + QStringLiteral("\nGroup=") + compte + u'\n';
  texte += QStringLiteral("ExecStart=") + mots.join(u' ') + u'\n';
  // ProtectSystem=strict makes the system's files read-only and ProtectHome hides the home
  // folders. The state directory stays writable, so HOME and XDG_DATA_HOME must point to it:
  // renaming StateDirectory means changing both paths. Mode 0770 and UMask 0007 together give the
  // group full access and others none.
  texte += QStringLiteral(
      "StateDirectory=ksserveur\n"
      "StateDirectoryMode=0770\n"
      "Environment=XDG_DATA_HOME=/var/lib/ksserveur\n"
      "Environment=HOME=/var/lib/ksserveur\n"
      "UMask=0007\n"
      "Restart=on-failure\n"
      "RestartSec=60\n"
      // In service only once the controller answered and the base is read.
      "TimeoutStartSec=infinity\n"
      "TimeoutStopSec=30\n"
      "NoNewPrivileges=yes\n"
      "CapabilityBoundingSet=\n"
      "AmbientCapabilities=\n"
      "ProtectSystem=strict\n"
      "ProtectHome=yes\n"
      "PrivateTmp=yes\n"
      "PrivateDevices=yes\n"
      "ProtectKernelTunables=yes\n"
      "ProtectKernelModules=yes\n"
      "ProtectControlGroups=yes\n"
      "RestrictSUIDSGID=yes\n"
      "LockPersonality=yes\n\n"
      "[Install]\n"
      "WantedBy=multi-user.target\n");
  return texte;
}

// AInfos is reset first and may be partly filled when the answer is false, so a caller should use
// it on true only.
bool LireUniteServiceNT(const QByteArray& ATexte, TypeInfosServiceNT& AInfos) {
  AInfos = TypeInfosServiceNT{};
  QString section;
  bool avecDescription = false;
  for (const QByteArray& brute : ATexte.split('\n')) {
    const QString ligne = QString::fromUtf8(brute).trimmed();
    if (ligne.isEmpty() || ligne.startsWith(u'#') || ligne.startsWith(u';')) continue;
    if (ligne.startsWith(u'[') && ligne.endsWith(u']')) {
      section = ligne.mid(1, ligne.size() - 2);
      continue;
    }
    const qsizetype egal = ligne.indexOf(u'=');
    // Skips lines without an equals sign and lines with nothing before it.
    if (egal <= 0) continue;
    const QString cle = ligne.left(egal).trimmed();
    const QString valeur = ValeurLueSS(ligne.mid(egal + 1));
    if (section == QLatin1String("Unit") && cle == QLatin1String("Description")) {
      // Another maker's unit is dropped at its first Description, without reading further.
      if (!valeur.startsWith(cPrefixeTitreSS)) return false;
      AInfos.Titre = valeur.mid(cPrefixeTitreSS.size());
      AInfos.Description = valeur;
      avecDescription = true;
    } else if (section == QLatin1String("Service") && cle == QLatin1String("ExecStart")) {
      // The words are taken from the raw line, not from valeur: MotsLigneSS undoes the doubling
      // itself, and doing it twice would turn "%%%%" into "%" instead of "%%". Joined by blanks,
      // the result no longer shows where a word with blanks ends.
      AInfos.Executable = MotsLigneSS(ligne.mid(egal + 1).trimmed()).join(u' ');
    }
  }
  return avecDescription;
}

// --- the manager's services

bool TServiceControlManager::Executer(const QStringList& AArguments, QString* ASortie) {
  QProcess processus;
  processus.setProgram(FReglages.Systemctl);
  processus.setArguments(AArguments);
  processus.start();
  bool reussi = processus.waitForStarted(cDelaiCommandeSS) && processus.waitForFinished(cDelaiCommandeSS);
  if (!reussi) {
    // A command that did not end in time is killed, then given a second to end before its output
    // is read.
    processus.kill();
    processus.waitForFinished(1000);
  }
  const QString sortie = QString::fromUtf8(processus.readAllStandardOutput());
  const QString erreurs = QString::fromUtf8(processus.readAllStandardError()).trimmed();
  // The exit code means something only after a normal end, so a crash is ruled out first.
  reussi = reussi && processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0;
  // On failure the text is the error output, else the standard output, else Qt's own message,
  // which covers a command that could not be started and printed nothing. The caller's ASortie
  // gets the standard output either way.
  FSortie = reussi ? sortie : (erreurs.isEmpty() ? (sortie.isEmpty() ? processus.errorString() : sortie) : erreurs);
  if (ASortie) *ASortie = sortie;
  return reussi;
}

QString TServiceControlManager::CheminUnite(const QString& AIdentService) const {
  return QDir(FReglages.DossierUnites).filePath(AIdentService + QStringLiteral(".service"));
}

bool TServiceControlManager::InstallerServiceNT(const TypeParametresServiceNT& AParametres, QString& AErreur) {
  // The effective user is tested, since it decides whether the units folder can be written.
  // AErreur is left alone on success.
  if (::geteuid() != 0) {
    AErreur = ServiceSysteme_RS_DroitsSuperUtilisateur();
    return false;
  }
  const QString chemin = CheminUnite(AParametres.Identifiant);
  const QByteArray texte = TexteUniteServiceNT(AParametres, FReglages.Compte).toUtf8();
  TMemoryStream contenu(std::vector<uint8_t>(texte.begin(), texte.end()));
  // The permissions are 0644: root writes, and everybody can read, which listing the services from
  // an ordinary account needs.
  if (!EcrireFichierEntier(chemin, contenu) ||
      !QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther)) {
    AErreur = Format(ServiceSysteme_RS_EcritureUniteImpossible(), chemin);
    return false;
  }
  const QString unite = AParametres.Identifiant + QStringLiteral(".service");
  // The manager must reread its units before it can enable the new one. Enabling ties the service
  // to the system's start but does not start it now.
  for (const QStringList& arguments : {QStringList{QStringLiteral("daemon-reload")},
                                       QStringList{QStringLiteral("enable"), unite}})
    if (!Executer(arguments)) {
      AErreur = Format(ServiceSysteme_RS_CommandeImpossible(), arguments.join(u' '), FSortie.trimmed());
      return false;
    }
  return true;
}

bool TServiceControlManager::DesinstallerServiceNT(const QString& AIdentService, QString& AErreur) {
  if (::geteuid() != 0) {
    AErreur = ServiceSysteme_RS_DroitsSuperUtilisateur();
    return false;
  }
  const QString chemin = CheminUnite(AIdentService);
  // A missing unit answers false with no error text, which lets the caller tell this case from a
  // failure.
  if (!QFileInfo::exists(chemin)) return false;
  const QString unite = AIdentService + QStringLiteral(".service");
  // Disabling comes before the removal because the manager finds the links to undo through the
  // unit's Install section. If it fails, the file stays and the service still counts as installed.
  if (!Executer({QStringLiteral("disable"), unite})) {
    AErreur = Format(ServiceSysteme_RS_CommandeImpossible(), QStringLiteral("disable ") + unite, FSortie.trimmed());
    return false;
  }
  if (!QFile::remove(chemin)) {
    AErreur = Format(ServiceSysteme_RS_EcritureUniteImpossible(), chemin);
    return false;
  }
  // The result is not looked at: with the file gone, the service is already deleted as far as this
  // class is concerned.
  Executer({QStringLiteral("daemon-reload")});
  return true;
}

void TServiceControlManager::LireEtat(const QString& AIdentService, TypeInfosServiceNT& AInfos) {
  QString sortie;
  AInfos.Etat = 0;
  AInfos.ModeDemarrage = 5;
  if (!QFileInfo::exists(CheminUnite(AIdentService))) return;
  // With the file present but no answer from the manager, the service is reported as stopped with
  // an unread start mode.
  AInfos.Etat = 1;
  if (!Executer({QStringLiteral("show"), QStringLiteral("--property=ActiveState,SubState,UnitFileState"),
                 AIdentService + QStringLiteral(".service")},
                &sortie))
    return;
  QString actif, sousEtat, fichier;
  // The values are picked by key, so the order in which systemctl prints them does not matter.
  for (const QString& ligne : sortie.split(u'\n')) {
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0) continue;
    const QString cle = ligne.left(egal), valeur = ligne.mid(egal + 1).trimmed();
    if (cle == QLatin1String("ActiveState")) actif = valeur;
    if (cle == QLatin1String("SubState")) sousEtat = valeur;
    if (cle == QLatin1String("UnitFileState")) fichier = valeur;
  }
  AInfos.Etat = EtatDepuisSystemdSS(actif, sousEtat);
  AInfos.ModeDemarrage = ModeDepuisSystemdSS(fichier);
}

bool TServiceControlManager::ServiceNTEstInstalle(const QString& AIdentService) const {
  return QFileInfo::exists(CheminUnite(AIdentService));
}

uint32_t TServiceControlManager::EtatDuServiceNT(const QString& AIdentService) {
  TypeInfosServiceNT infos;
  LireEtat(AIdentService, infos);
  return infos.Etat;
}

bool TServiceControlManager::GetInfosServiceNT(const QString& AIdentService, TypeInfosServiceNT& AInfos) {
  QFile fichier(CheminUnite(AIdentService));
  // A unit file is a few lines: a bigger one is not the maker's.
  if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > 64 * 1024) return false;
  // Filled apart so that AInfos is unchanged when the answer is false.
  TypeInfosServiceNT infos;
  if (!LireUniteServiceNT(fichier.readAll(), infos)) return false;
  // The name and the state are set after the unit is read, because LireUniteServiceNT resets the
  // whole structure.
  infos.Ident = AIdentService;
  LireEtat(AIdentService, infos);
  AInfos = infos;
  return true;
}

std::vector<TypeInfosServiceNT> TServiceControlManager::ListerServicesQuarn(const QString& ACritereTitre,
                                                                            const QString& AFichierExe) {
  std::vector<TypeInfosServiceNT> liste;
  // The folder is read in name order, which settles the order of services with equal titles.
  const QStringList unites =
      QDir(FReglages.DossierUnites).entryList({QStringLiteral("*.service")}, QDir::Files, QDir::Name);
  for (const QString& nom : unites) {
    TypeInfosServiceNT infos;
    const QString ident = nom.chopped(int(QStringLiteral(".service").size()));
    // Names with "@" are templates or their instances and are left out. Each of the maker's units
    // costs one systemctl call here, even if a criterion then rejects it.
    if (ident.contains(u'@') || !GetInfosServiceNT(ident, infos)) continue;
    // An empty criterion accepts everything. The title must match in letter case, unlike the
    // executable.
    if (!ACritereTitre.isEmpty() && !infos.Titre.contains(ACritereTitre)) continue;
    if (!AFichierExe.isEmpty() && !infos.Executable.startsWith(AFichierExe, Qt::CaseInsensitive)) continue;
    // Before the first entry it does not sort after.
    const auto place = std::find_if(liste.begin(), liste.end(), [&](const TypeInfosServiceNT& e) {
      return infos.Titre.compare(e.Titre, Qt::CaseInsensitive) < 0;
    });
    // With "Alpha" and "beta" in the list, "Beta" is not before "beta" and so goes after it.
    liste.insert(place, infos);
  }
  return liste;
}

bool TServiceControlManager::IlExisteUnServiceQuarn(const QString& ACritereTitre, const QString& AFichierExe) {
  return !ListerServicesQuarn(ACritereTitre, AFichierExe).empty();
}

// An empty criterion selects, and so deletes, all of the maker's services.
QString TServiceControlManager::DesinstallerServicesQuarn(const QString& ACritereTitre) {
  QStringList rapport;
  for (const TypeInfosServiceNT& infos : ListerServicesQuarn(ACritereTitre, QString())) {
    QString erreur;
    if (!DesinstallerServiceNT(infos.Ident, erreur)) {
      // There is no error text when the unit vanished after the listing; the last command's output
      // then stands in.
      rapport << (erreur.isEmpty() ? FSortie.trimmed() : erreur);
      continue;
    }
    // The text of the state the service had when listed: a running one runs
    // on until it is stopped.
    QString texte;
    switch (infos.Etat) {
      case 1: texte = ServiceSysteme_RS_Supprime1(); break;
      case 2: texte = ServiceSysteme_RS_Supprime2(); break;
      case 3: texte = ServiceSysteme_RS_Supprime3(); break;
      case 4: texte = ServiceSysteme_RS_Supprime4(); break;
      case 5: texte = ServiceSysteme_RS_Supprime5(); break;
      case 6: texte = ServiceSysteme_RS_Supprime6(); break;
      case 7: texte = ServiceSysteme_RS_Supprime7(); break;
      default: texte = ServiceSysteme_RS_Supprime0(); break;
    }
    rapport << Format(texte, infos.Titre);
  }
  return rapport.join(QStringLiteral("\r\n"));
}

bool TServiceControlManager::ChangerEtatServiceNT(const QString& AIdentService, uint32_t& ANouvelEtat,
                                                  uint32_t& AExitCodeSpecifique, int32_t AAttenteMaxMs) {
  AExitCodeSpecifique = 0;
  // ANouvelEtat carries the request in and the result out, so the request is saved before it is
  // overwritten.
  const uint32_t demande = ANouvelEtat;
  const QString unite = AIdentService + QStringLiteral(".service");
  bool fait = false;
  QString erreur;
  // Both commands use --no-block, which queues the job and returns. A start may take unlimited
  // time under the unit's settings, longer than Executer waits. An unknown request returns false
  // with ANouvelEtat unchanged.
  if (demande == 0)
    fait = DesinstallerServiceNT(AIdentService, erreur);
  else if (demande == 1)
    fait = QFileInfo::exists(CheminUnite(AIdentService)) && Executer({QStringLiteral("stop"), QStringLiteral("--no-block"), unite});
  else if (demande == 4)
    fait = QFileInfo::exists(CheminUnite(AIdentService)) && Executer({QStringLiteral("start"), QStringLiteral("--no-block"), unite});
  else
    return false;
  // The state found is reported in place of the one asked. The error text is not passed on;
  // DerniereSortie has the output of the last command.
  if (!fait) {
    ANouvelEtat = EtatDuServiceNT(AIdentService);
    return false;
  }
  // The job is only queued, so an immediate reading could still show the old state. This wait and
  // those below block the calling thread.
  QThread::msleep(1000);
  uint32_t etat = EtatDuServiceNT(AIdentService);
  QElapsedTimer depuisProgres;
  depuisProgres.start();
  uint32_t precedent = etat;
  // The limit counts time without a change, not total time. With 10000 ms, a service 8 s in state
  // 2 that then passes to 3 gets a fresh 10 s. A settled state ends the loop at once, even if it
  // is not the one asked.
  while (EtatEnAttenteSS(etat) && depuisProgres.elapsed() < AAttenteMaxMs) {
    QThread::msleep(1000);
    etat = EtatDuServiceNT(AIdentService);
    if (etat != precedent) depuisProgres.restart();
    precedent = etat;
  }
  ANouvelEtat = etat;
  // Also reached when the start is still pending at the end of the wait. An output that is not a
  // number gives 0.
  if (demande == 4 && etat != 4) {
    QString sortie;
    if (Executer({QStringLiteral("show"), QStringLiteral("--property=ExecMainStatus"), QStringLiteral("--value"), unite}, &sortie))
      AExitCodeSpecifique = sortie.trimmed().toUInt();
  }
  // A deletion compares equal too: without its unit file the service reads as state 0.
  return etat == demande;
}

QString TServiceControlManager::TexteEtat(uint32_t AEtat) {
  switch (AEtat) {
    case 1: return ServiceSysteme_RS_EtatArrete();
    case 2: return ServiceSysteme_RS_EtatDemarrage();
    case 3: return ServiceSysteme_RS_EtatArret();
    case 4: return ServiceSysteme_RS_EtatDemarre();
    case 5: return ServiceSysteme_RS_EtatRedemarrage();
    case 6: return ServiceSysteme_RS_EtatVaEtreSuspendu();
    case 7: return ServiceSysteme_RS_EtatSuspendu();
    default: return {};
  }
}

QString TServiceControlManager::TexteModeDemarrage(uint32_t AMode) {
  // Values 0 and 1 are shown as automatic as well, though ModeDepuisSystemdSS does not give them.
  // The unread mode 5 has no text.
  if (AMode <= 2) return ServiceSysteme_RS_ModeAutomatique();
  if (AMode == 3) return ServiceSysteme_RS_ModeManuel();
  if (AMode == 4) return ServiceSysteme_RS_ModeDesactive();
  return {};
}

// --- the refusal to serve from a plain process

TControleurServiceNTServeurTCP::TControleurServiceNTServeurTCP(TQsServeurDonnees* AServeur,
                                                               std::function<bool()> AEstInstalle)
    : FServeur(AServeur), FEstInstalle(std::move(AEstInstalle)) {
  // Without a server nothing is subscribed, but Refuser can still be asked directly.
  if (FServeur)
    FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Ajouter(
        Methode<&TControleurServiceNTServeurTCP::ControlerActivation>(this));
}

TControleurServiceNTServeurTCP::~TControleurServiceNTServeurTCP() {
  // The event holds a method bound to this object, so it must be removed before the object goes,
  // and the server must still exist at that moment.
  if (FServeur)
    FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Enlever(
        Methode<&TControleurServiceNTServeurTCP::ControlerActivation>(this));
}

bool TControleurServiceNTServeurTCP::Refuser() const {
  // A process started as a service is cleared first, without asking whether one is installed. The
  // question is put again at each call, so a service installed meanwhile counts; without a
  // function to ask, nothing is refused.
  return !TSingletonServiceNTQuarn::EstLance() && FEstInstalle && FEstInstalle();
}

void TControleurServiceNTServeurTCP::ControlerActivation(TypeContexteActivation&) {
  // The refusal leaves the handler as an exception, through the code that raised the event.
  if (Refuser()) throw EErreurMiseEnServiceServiceNTPresent();
}

}  // namespace ks
