// The registry: the program's small per-user and per-machine settings.
//
// The registry is kept in two INI files, one standing for the current user's
// hive and one for the machine's (TFichiersRegistre). A key is a path whose
// parts are separated by "\" ("Software\Quarn Solvane\Traces"); its parts
// are the groups of the file. As in a registry, key parts and value names are
// found whatever their letter case and keep the spelling they were created
// with; values are texts.
//
// TRegistre never raises: a failed read answers the default (or an empty
// text), a failed write leaves the file as it was, and both record the
// failure in WasError() / ErrorMessage(), reset by the next operation.
//
// Threads: a TRegistre object belongs to one thread at a time; the files may
// be read and written from several threads and processes.
#pragma once

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "core/types/TypeInfo.h"

namespace ks {

// Where the two hives are kept.
class TFichiersRegistre : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TFichiersRegistre, TClasseFinalisable)
 public:
  // The file of the current user's hive; by default
  // <user data folder>/QuarnSolvane/Registre/HKEY_CURRENT_USER.ini.
  static QString FichierUtilisateur();
  // The file of the machine's hive; by default HKEY_LOCAL_MACHINE.ini beside it.
  static QString FichierMachine();
  // Chooses the two files; an empty path puts that hive's default back.
  static void DefinirFichiers(const QString& AUtilisateur, const QString& AMachine);
  // Back to the defaults.
  static void Finaliser();
};

class TRegistre : public TObject {
  KS_CLASSE_DECLAREE(TRegistre, TObject)
 public:
  TRegistre() = default;

  // The key of the current user's hive that LireEntier reads.
  const QString& Racine() const { return FRacine; }
  void SetRacine(const QString& ARacine) { FRacine = ARacine; }

  // The integer value ANomValeur of the key Racine in the current user's
  // hive (32 bits: a value up to 4294967295 comes back as its signed image).
  // ADefaut and the error when the key is missing: "Échec à l'ouverture de la
  // clé de registre "%s". Erreur #%d" (the key, the system error: ENOENT for
  // a missing key); when the value is missing or not an integer:
  // "Key "%s" not found in path "%s"" (the value name, the key).
  int32_t LireEntier(const QString& ANomValeur, int32_t ADefaut);

  // The text of the value Key of the key Path, in the machine's hive
  // (LireClef) or the current user's (LireUserClef), cut at its first NUL.
  // An empty text and the error when the key is missing: "OpenKey failed for
  // path "%s"" (Path); when the value is missing or longer than a value
  // buffer of cTailleTamponValeur bytes (two per character):
  // "Key "%s" not found in path "%s"" (Key, Path).
  QString LireClef(const QString& Path, const QString& Key);
  QString LireUserClef(const QString& Path, const QString& Key);
  static constexpr int cTailleTamponValeur = 16383;

  // Writes Value as the value Key of the key Path in the current user's
  // hive, making the key when missing. Errors: "CreateKey failed for path
  // "%s"" (Path) when the hive cannot be written, "RegSetValueEx failed for
  // path "%s" key "%s"" (Path, Key) when the value was not saved.
  void EcrireUserClef(const QString& Path, const QString& Key, const QString& Value);

  // Whether the key Path exists in the current user's hive.
  bool ExisteUserClef(const QString& Path);
  // The value Key of the key Path in the current user's hive as an integer
  // (32 bits, as LireEntier), a Boolean (an integer, not 0 for True) or
  // bytes. ADefaut (empty bytes) and the error of LireUserClef when the key
  // or the value is missing or not of the type.
  int32_t LireUserEntier(const QString& Path, const QString& Key, int32_t ADefaut);
  bool LireUserBooleen(const QString& Path, const QString& Key, bool ADefaut);
  QByteArray LireUserOctets(const QString& Path, const QString& Key);

  // Writes the values of AValeurs (QString, integers as int, Booleans as 0
  // or 1, bytes as QByteArray) into the key Path of the current user's
  // hive in one replacement of its file: after a crash the file holds all
  // of them or none. The file is the owner's alone (mode 0600). Errors as
  // EcrireUserClef.
  void EcrireUserValeurs(const QString& Path, const QList<QPair<QString, QVariant>>& AValeurs);
  void EcrireUserEntier(const QString& Path, const QString& Key, int32_t Value);
  void EcrireUserBooleen(const QString& Path, const QString& Key, bool Value);
  void EcrireUserOctets(const QString& Path, const QString& Key, const QByteArray& Value);

  bool WasError() const { return fWasError; }
  const QString& ErrorMessage() const { return fErrorMessage; }

 private:
  QString LireTexte(const QString& AFichier, const QString& Path, const QString& Key);
  QVariant LireUserVariant(const QString& Path, const QString& Key);
  void Echec(const QString& AMessage);

  QString FRacine;
  bool fWasError = false;
  QString fErrorMessage;
};

// ---------------------------------------------------------------------------
// Options stored as a Cardinal.

enum class TypeOptionVS : uint8_t { OVS_EmploiDuTemps, OVS_VieScolaire };
KS_TYPE_ENUM(TypeOptionVS, OVS_EmploiDuTemps, OVS_VieScolaire)
using TypeOptionsVS = TSet<TypeOptionVS, 0, 1>;

class TMethodesOptionsVS : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesOptionsVS, TClasseNonInstanciable)
 public:
  // The set's byte (bit 0 OVS_EmploiDuTemps, bit 1 OVS_VieScolaire).
  static uint32_t EnsembleEnCardinal(TypeOptionsVS AValeur);
  // The low byte of AValeur as the set's byte.
  static TypeOptionsVS CardinalEnEnsemble(uint32_t AValeur);
};

}  // namespace ks
