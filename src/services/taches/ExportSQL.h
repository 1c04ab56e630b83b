// The SQL script of a whole planning base, in one of three dialects (generic,
// MySQL, Oracle): the structure of every exported table and parameter set
// (deferred foreign keys dropped, tables dropped in reverse order, created,
// indexed, their deferred foreign keys added), then one INSERT per row, the
// tables' rows from their stored layout, then the parameter sets' rows.
//
// Outside input: every value comes from the base and goes through its
// column (model/sql/StructureSQL.h), which quotes and escapes it for the
// dialect, so no stored text can end its literal or add a statement; the
// names of tables, columns, keys and indexes are the program's own.
// Numbers use "." as decimal separator in every dialect.
//
// The script's text is cut into pieces (a statement, a comment, a line),
// each followed by CR LF; after every 101st piece, and at the end, the
// pieces are encoded and written with one more CR LF (so the script holds an
// empty line there). Encodings: UTF-8 without mark, UTF-16 little-endian with
// its mark, or the ANSI code page (Windows-1252).
//
// What survives a crash: the script is written beside its name
// (QSaveFile), reaches the disk, then takes the name; a crash or a failed
// export leaves the earlier script, whole, or none, never a partial one.
//
// Threads: the main thread (the base is read as it stands).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/objects/ChainesRessources.h"
#include "model/parametres/TypesParametres.h"
#include "model/sql/StructureSQL.h"

namespace ks {

class TNetBase;
struct TParametresExportAutoSQL;

// The journal's outcome of an automatic run (the other automatic exports say the same).
KS_CHAINE_RESSOURCE_EXTERNE(ExportSQL, Succes)
KS_CHAINE_RESSOURCE_EXTERNE(ExportSQL, Echec)

// The statement kinds, in the order of the script.
enum class TypeActionSQL : uint8_t { AS_DropAlterFK, AS_Drop, AS_CreateTable, AS_CreateIndex, AS_AlterFK };

// The SQL line break of the script.
inline constexpr char16_t cSautLigneSQL[] = u"\r\n";

class TStructureTableSQL : public TStructureTable {
  KS_CLASSE_DECLAREE(TStructureTableSQL, TStructureTable)
 public:
  using TStructureTable::TStructureTable;
  // The statements of that kind, joined by ";" CR LF, without the last ";";
  // empty when there is nothing to do.
  QString GetSQLStructure(TypeActionSQL AAction) const;
  // The INSERT of the columns' current values.
  QString GetSQLDonnees() const;
  // The same, appended to ACible.
  void AjouterSQLDonnees(QString& ACible) const;

 private:
  // The statement's head, for the table's name and number of columns.
  mutable QString FEntete;
  mutable QString FNomEntete;
  mutable int32_t FNombreChampsEntete = -1;
};

// The pieces of a script: each appended with its CR LF; after every 101st,
// and at Terminer, the pending text goes to AEcrire followed by one CR LF.
class TTamponScriptSQL {
 public:
  explicit TTamponScriptSQL(std::function<void(const QString&)> AEcrire) : FEcrire(std::move(AEcrire)) {}
  // s ";" CR LF.
  void AjouterRequete(const QString& ARequete);
  // The INSERT of ATable's current values, ";" CR LF.
  void AjouterInsertion(const TStructureTableSQL& ATable);
  // "/*" s "*/" CR LF.
  void AjouterCommentaire(const QString& ACommentaire);
  // s CR LF.
  void AjouterLigne(const QString& ALigne);
  // Writes what is pending, if anything.
  void Terminer();

 private:
  void Compter();
  std::function<void(const QString&)> FEcrire;
  QString FSql;
  int32_t FNbRequetes = 0;
};

class TExportSQL {
 public:
  // The script of ANetBase's base into AFichierExport; AVersion: the
  // program's version text for the header.
  TExportSQL(TNetBase* ANetBase, QString AFichierExport, TypeFormatSpecifiqueSQL AFormatSQL,
             TypeEncodageFichier ACodage, QString AVersion = QString());
  // Writes the whole script; false when anything failed (the earlier file,
  // if any, is then left as it was).
  bool Executer();
  // The script's text, the pieces handed to AEcrire as they are flushed.
  void Ecrire(const std::function<void(const QString&)>& AEcrire);

 private:
  TNetBase* FNetBase;
  QString FFichierExport;
  TypeFormatSpecifiqueSQL FFormatSQL;
  TypeEncodageFichier FCodage;
  QString FVersion;
};

// The bytes of a piece of the script in the encoding (no mark).
QByteArray EncoderScriptSQL(const QString& ATexte, TypeEncodageFichier ACodage);

// The automatic run: nothing unless ARecord is active with AFrequence. A
// timed frequency with a folder under ARacines (an existing folder, a bare
// file name) writes the script of ANetBase's base there; every run that was
// due is journalled ("Export", "Export automatique SQL": "Succès de
// l'opération", else "Echec de l'opération" as an anomaly). Nothing is
// shown. An exception is journalled, then raised again.
void LancerExportAutoSQL(const TParametresExportAutoSQL& ARecord, TypeFrequenceImportExport AFrequence,
                         TNetBase* ANetBase, const QStringList& ARacines, const QString& AVersion = QString());

// Fills the program's entry of the automatic SQL export
// (model/serveur/ExecutionsAutomatiques.h): LancerExportAutoSQL under the
// export roots of the base (RacinesTachesAuto.h), with the program's version.
void EnregistrerExecutionAutoSQL();

}  // namespace ks
