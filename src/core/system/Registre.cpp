/*
 * Reads and writes registry-like keys and values in two INI files, one per hive, through
 * QSettings. A path is matched part by part whatever the letter case, giving the group as the file
 * spells it, and the value's name is then matched the same way. An operation first clears
 * fWasError and fErrorMessage, and a failed read or write sets both through Echec, so they tell of
 * the latest operation only. Writes go to the user's hive alone and all pass through
 * EcrireUserValeurs. The file names in use sit in one state behind a mutex.
 */
#include "core/system/Registre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <mutex>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(Registre, CleNonTrouvee, "Key \"%1\" not found in path \"%2\"")
KS_CHAINE_RESSOURCE(Registre, EchecOuvertureCle, "Échec à l'ouverture de la clé de registre \"%1\". Erreur #%2")
KS_CHAINE_RESSOURCE(Registre, EchecOpenKey, "OpenKey failed for path \"%1\"")
KS_CHAINE_RESSOURCE(Registre, EchecCreateKey, "CreateKey failed for path \"%1\"")
KS_CHAINE_RESSOURCE(Registre, EchecSetValue, "RegSetValueEx failed for path \"%1\" key \"%2\"")

// ---------------------------------------------------------------------------
// The hives.

namespace {

// Verrou guards the three other fields. Enregistre tells that the finalisation has already been
// registered.
struct TEtatFichiers {
  std::mutex Verrou;
  QString Utilisateur;  // empty: the default
  QString Machine;
  bool Enregistre = false;
};

// A function-local static is made on first use, so a caller running during static initialization
// finds it ready.
TEtatFichiers& EtatFichiers() {
  static TEtatFichiers etat;
  return etat;
}

QString DossierParDefaut() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/QuarnSolvane/Registre/");
}

}  // namespace

QString TFichiersRegistre::FichierUtilisateur() {
  TEtatFichiers& etat = EtatFichiers();
  std::lock_guard verrou(etat.Verrou);
  return etat.Utilisateur.isEmpty() ? DossierParDefaut() + QStringLiteral("HKEY_CURRENT_USER.ini") : etat.Utilisateur;
}

QString TFichiersRegistre::FichierMachine() {
  TEtatFichiers& etat = EtatFichiers();
  std::lock_guard verrou(etat.Verrou);
  return etat.Machine.isEmpty() ? DossierParDefaut() + QStringLiteral("HKEY_LOCAL_MACHINE.ini") : etat.Machine;
}

// Both names are replaced together; an empty one goes back to that hive's default file.
void TFichiersRegistre::DefinirFichiers(const QString& AUtilisateur, const QString& AMachine) {
  TEtatFichiers& etat = EtatFichiers();
  bool enregistrer = false;
  {
    std::lock_guard verrou(etat.Verrou);
    etat.Utilisateur = AUtilisateur;
    etat.Machine = AMachine;
    // The old flag is read and set under the lock, so of two concurrent callers only one
    // registers; the registration itself runs once the lock is released.
    enregistrer = !std::exchange(etat.Enregistre, true);
  }
  if (enregistrer) EnregistrerFinalisation(Class());
}

void TFichiersRegistre::Finaliser() {
  TEtatFichiers& etat = EtatFichiers();
  std::lock_guard verrou(etat.Verrou);
  etat.Utilisateur.clear();
  etat.Machine.clear();
  // Lets a later DefinirFichiers register the finalisation again.
  etat.Enregistre = false;
}

// ---------------------------------------------------------------------------
// Keys and values in a hive file.

namespace {

// Takes either slash and drops empty parts: \Software\\X/ gives Software and X, and an empty path
// gives no part, which stands for the root.
QStringList PartiesChemin(const QString& AChemin) {
  QString chemin = AChemin;
  chemin.replace(u'\\', u'/');
  return chemin.split(u'/', Qt::SkipEmptyParts);
}

QString JoindreCle(const QString& AGroupe, const QString& ANom) {
  return AGroupe.isEmpty() ? ANom : AGroupe + u'/' + ANom;
}

// The name among ANoms equal to ANom whatever the letter case; empty when none.
QString Trouver(const QStringList& ANoms, const QString& ANom) {
  for (const QString& nom : ANoms)
    if (nom.compare(ANom, Qt::CaseInsensitive) == 0) return nom;
  return {};
}

// The group of the key AChemin as the file spells it: the existing parts as
// they are stored, the missing ones as given. AExiste: whether all exist.
QString GroupeDeClef(QSettings& AFichier, const QString& AChemin, bool& AExiste) {
  AExiste = true;
  QString groupe;
  for (const QString& partie : PartiesChemin(AChemin)) {
    QString nom;
    // Below a missing part nothing can exist, so the rest is taken as given. With only
    // Software/Outils stored, software\outils\Vue gives Software/Outils/Vue and AExiste false.
    if (AExiste) {
      // childGroups lists the current group only, so each level is entered by its full path and
      // left again; endGroup brings the file back to its root, which the full paths used later
      // need.
      AFichier.beginGroup(groupe);
      nom = Trouver(AFichier.childGroups(), partie);
      AFichier.endGroup();
      AExiste = !nom.isEmpty();
    }
    groupe = JoindreCle(groupe, AExiste ? nom : partie);
  }
  return groupe;
}

// The value ANom of AGroupe as the file spells it; empty when it has none.
QString NomDeValeur(QSettings& AFichier, const QString& AGroupe, const QString& ANom) {
  AFichier.beginGroup(AGroupe);
  const QString nom = Trouver(AFichier.childKeys(), ANom);
  AFichier.endGroup();
  return nom;
}

// A value as text. An unquoted value holding commas is read back as a list:
// it is given as it was written.
QString TexteDeValeur(const QVariant& AValeur) {
  if (AValeur.typeId() == QMetaType::QStringList) return AValeur.toStringList().join(QStringLiteral(", "));
  return AValeur.toString();
}

// QSettings reports no error for a file that does not exist, so an absent hive ends as ENOENT,
// just like an absent key in a readable one.
int CodeErreurOuverture(const QSettings& AFichier) {
  switch (AFichier.status()) {
    case QSettings::AccessError: return EACCES;
    case QSettings::FormatError: return EIO;
    case QSettings::NoError: break;
  }
  return ENOENT;
}

QString MessageValeurAbsente(const QString& AValeur, const QString& AClef) {
  return Registre_RS_CleNonTrouvee().arg(AValeur, AClef);
}

}  // namespace

void TRegistre::Echec(const QString& AMessage) {
  fWasError = true;
  fErrorMessage = AMessage;
}

int32_t TRegistre::LireEntier(const QString& ANomValeur, int32_t ADefaut) {
  fWasError = false;
  fErrorMessage.clear();
  QSettings fichier(TFichiersRegistre::FichierUtilisateur(), QSettings::IniFormat);
  bool existe = false;
  const QString groupe = GroupeDeClef(fichier, FRacine, existe);
  if (fichier.status() != QSettings::NoError || !existe) {
    Echec(Registre_RS_EchecOuvertureCle()
              .arg(FRacine)
              .arg(CodeErreurOuverture(fichier)));
    return ADefaut;
  }
  const QString nom = NomDeValeur(fichier, groupe, ANomValeur);
  bool ok = false;
  const qlonglong valeur = nom.isEmpty() ? 0 : TexteDeValeur(fichier.value(JoindreCle(groupe, nom))).toLongLong(&ok, 10);
  // Signed and unsigned 32-bit spellings are both taken: 4294967295 passes and comes out as -1, as
  // -1 itself does, while 4294967296 gives ADefaut. An absent value leaves ok false and ends here
  // too.
  if (!ok || valeur < std::numeric_limits<int32_t>::min() || valeur > std::numeric_limits<uint32_t>::max()) {
    Echec(MessageValeurAbsente(ANomValeur, FRacine));
    return ADefaut;
  }
  return int32_t(uint32_t(valeur));
}

QString TRegistre::LireTexte(const QString& AFichier, const QString& Path, const QString& Key) {
  fWasError = false;
  fErrorMessage.clear();
  QSettings fichier(AFichier, QSettings::IniFormat);
  bool existe = false;
  const QString groupe = GroupeDeClef(fichier, Path, existe);
  if (fichier.status() != QSettings::NoError || !existe) {
    Echec(Registre_RS_EchecOpenKey().arg(Path));
    return {};
  }
  const QString nom = NomDeValeur(fichier, groupe, Key);
  QString texte = nom.isEmpty() ? QString() : TexteDeValeur(fichier.value(JoindreCle(groupe, nom)));
  // The size is counted in bytes, two per UTF-16 unit, so 100 units weigh 200. A value over the
  // limit is reported like an absent one, not cut.
  if (nom.isEmpty() || texte.size() * 2 > cTailleTamponValeur) {
    Echec(MessageValeurAbsente(Key, Path));
    return {};
  }
  // The text ends at its first NUL, though the size test above weighed the whole value.
  if (const qsizetype nul = texte.indexOf(QChar(0)); nul >= 0) texte.truncate(nul);
  return texte;
}

QString TRegistre::LireClef(const QString& Path, const QString& Key) {
  return LireTexte(TFichiersRegistre::FichierMachine(), Path, Key);
}

QString TRegistre::LireUserClef(const QString& Path, const QString& Key) {
  return LireTexte(TFichiersRegistre::FichierUtilisateur(), Path, Key);
}

void TRegistre::EcrireUserClef(const QString& Path, const QString& Key, const QString& Value) {
  EcrireUserValeurs(Path, {{Key, Value}});
}

namespace {

// The user's hive holds secrets (enciphered, but the owner's alone): the
// file is made 0600 before the first write, which replaces it keeping its mode.
void RendrePrive(const QString& AFichier) {
  QDir().mkpath(QFileInfo(AFichier).absolutePath());
  QFile fichier(AFichier);
  // NewOnly fails when the file has appeared meanwhile, so an existing hive is not emptied here.
  if (!fichier.exists() && fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fichier.close();
  // Done at each write, so a file that already existed gets the same mode.
  fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

void TRegistre::EcrireUserValeurs(const QString& Path, const QList<QPair<QString, QVariant>>& AValeurs) {
  fWasError = false;
  fErrorMessage.clear();
  const QString chemin = TFichiersRegistre::FichierUtilisateur();
  RendrePrive(chemin);
  // QSettings replaces the file whole (a new file renamed over it).
  QSettings fichier(chemin, QSettings::IniFormat);
  fichier.setAtomicSyncRequired(true);
  if (!fichier.isWritable()) {
    Echec(Registre_RS_EchecCreateKey().arg(Path));
    return;
  }
  bool existe = false;
  const QString groupe = GroupeDeClef(fichier, Path, existe);
  for (const auto& [cle, valeur] : AValeurs) {
    // A stored name keeps its spelling: writing serveur where Serveur exists changes Serveur
    // instead of adding a second value. A missing key has no names to search.
    const QString nom = existe ? NomDeValeur(fichier, groupe, cle) : QString();
    fichier.setValue(JoindreCle(groupe, nom.isEmpty() ? cle : nom), valeur);
  }
  // Without this call the write would wait for the destructor, after the status below has been
  // read.
  fichier.sync();
  if (fichier.status() != QSettings::NoError)
    Echec(Registre_RS_EchecSetValue().arg(Path, AValeurs.isEmpty() ? QString() : AValeurs.first().first));
}

void TRegistre::EcrireUserEntier(const QString& Path, const QString& Key, int32_t Value) {
  EcrireUserValeurs(Path, {{Key, QString::number(Value)}});
}

// Stored as 1 or 0 because LireUserBooleen reads a number: the word true would not parse and would
// give the default.
void TRegistre::EcrireUserBooleen(const QString& Path, const QString& Key, bool Value) {
  EcrireUserValeurs(Path, {{Key, QString::number(Value ? 1 : 0)}});
}

// Passed as a QByteArray, not as text: QSettings records that type, and LireUserOctets accepts no
// other.
void TRegistre::EcrireUserOctets(const QString& Path, const QString& Key, const QByteArray& Value) {
  EcrireUserValeurs(Path, {{Key, Value}});
}

// A missing key is an answer here, not a failure, so Echec is not called.
bool TRegistre::ExisteUserClef(const QString& Path) {
  fWasError = false;
  fErrorMessage.clear();
  QSettings fichier(TFichiersRegistre::FichierUtilisateur(), QSettings::IniFormat);
  bool existe = false;
  GroupeDeClef(fichier, Path, existe);
  return fichier.status() == QSettings::NoError && existe;
}

// Gives the value with the type QSettings reads it as, where LireTexte makes it text.
// LireUserEntier and LireUserOctets build on it and test fWasError right after the call, which
// keeps its message.
QVariant TRegistre::LireUserVariant(const QString& Path, const QString& Key) {
  fWasError = false;
  fErrorMessage.clear();
  QSettings fichier(TFichiersRegistre::FichierUtilisateur(), QSettings::IniFormat);
  bool existe = false;
  const QString groupe = GroupeDeClef(fichier, Path, existe);
  if (fichier.status() != QSettings::NoError || !existe) {
    Echec(Registre_RS_EchecOpenKey().arg(Path));
    return {};
  }
  const QString nom = NomDeValeur(fichier, groupe, Key);
  if (nom.isEmpty()) {
    Echec(MessageValeurAbsente(Key, Path));
    return {};
  }
  return fichier.value(JoindreCle(groupe, nom));
}

int32_t TRegistre::LireUserEntier(const QString& Path, const QString& Key, int32_t ADefaut) {
  const QVariant valeur = LireUserVariant(Path, Key);
  if (fWasError) return ADefaut;
  bool ok = false;
  const qlonglong entier = TexteDeValeur(valeur).trimmed().toLongLong(&ok, 10);
  if (!ok || entier < std::numeric_limits<int32_t>::min() || entier > std::numeric_limits<uint32_t>::max()) {
    Echec(MessageValeurAbsente(Key, Path));
    return ADefaut;
  }
  return int32_t(uint32_t(entier));
}

// Any number but 0 is true, 2 and -1 included. The default passes through as 1 or 0, and fWasError
// still tells it from a stored value.
bool TRegistre::LireUserBooleen(const QString& Path, const QString& Key, bool ADefaut) {
  const int32_t valeur = LireUserEntier(Path, Key, ADefaut ? 1 : 0);
  return valeur != 0;
}

QByteArray TRegistre::LireUserOctets(const QString& Path, const QString& Key) {
  const QVariant valeur = LireUserVariant(Path, Key);
  if (fWasError) return {};
  if (valeur.typeId() != QMetaType::QByteArray) {
    Echec(MessageValeurAbsente(Key, Path));
    return {};
  }
  return valeur.toByteArray();
}

// ---------------------------------------------------------------------------

uint32_t TMethodesOptionsVS::EnsembleEnCardinal(TypeOptionsVS AValeur) { return AValeur.Octets()[0]; }

// Only the low eight bits are kept: 0x1FF gives 0xFF.
TypeOptionsVS TMethodesOptionsVS::CardinalEnEnsemble(uint32_t AValeur) {
  TypeOptionsVS ensemble;
  ensemble.Octets()[0] = uint8_t(AValeur);
  return ensemble;
}

KS_CLASSE_DEFINIE(TFichiersRegistre)
KS_CLASSE_DEFINIE(TRegistre)
KS_CLASSE_DEFINIE(TMethodesOptionsVS)

}  // namespace ks
