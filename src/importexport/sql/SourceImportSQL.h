// The SQL source of the imports: the rows of one query on a database that
// Qt Sql reaches (SQLite through QSQLITE, PostgreSQL through QPSQL), each
// column of the result a source field, each row a tuple; its source view and
// the simulation views that keep its settings in the saved import formats.
//
// Connection strings: pairs "Key=Value" separated by ";" (blanks around
// keys and values dropped, keys without case; a value may be written in
// double quotes, a quote inside doubled, to hold a ";"): "Driver" (QSQLITE
// or QPSQL, required), "Database" (the SQLite file, or PostgreSQL's
// database), "Host", "Port", "User", "Password". Any other key, a pair
// without "=", or a key given twice is refused before anything connects.
//
// Security. The query is the administrator's own: the source runs it as it
// stands, but read-only: SQLite files are opened read-only, PostgreSQL
// sessions start with default_transaction_read_only, and a text holding more
// than one statement (a ";" outside quotes and comments, but a final one) is
// refused before it reaches the server, so no query changes the source
// database. The password stays in memory, is never part of a message (a
// driver's message naming it shows "****"), and the saved formats hold it
// enciphered apart from the connection string ("PWD" beside "CONNEXION",
// TypeMotDePasseChiffre's text form); the format file is its owner's only.
//
// Values are read as strings (NULL as ""), in the order of the chosen
// columns. The record count, for the progress display, is the driver's, or
// a walk of the result where the driver gives none (SQLite).
//
// Threads: the thread that made the source (Qt Sql's rule). Ownership: the
// source owns its connection and query; the source view owns the source it
// makes; the simulation view owns its source view.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/serialisation/ValeursChiffrees.h"
#include "importexport/product/SimulationImport.h"

class QSqlQuery;

namespace ks {

class EErreurRechercheSQL : public EExceptionImportExport {
  KS_CLASSE_DECLAREE(EErreurRechercheSQL, EExceptionImportExport)
 public:
  using EExceptionImportExport::EExceptionImportExport;
};

// A connection string read into its parts.
struct TypeConnexionSQL {
  QString Driver;  // "QSQLITE" or "QPSQL"
  QString Database;
  QString Host;
  int32_t Port = -1;
  QString User;
  QString Password;
};

// Reads AConnexion (see the header); EErreurRechercheSQL naming the fault
// (never the password) when it does not read.
TypeConnexionSQL LireChaineConnexionSQL(const QString& AConnexion);
// The string of AConnexion, its pairs in the order above, empty ones left
// out; without the password when not AAvecMotDePasse.
QString EcrireChaineConnexionSQL(const TypeConnexionSQL& AConnexion, bool AAvecMotDePasse);
// Whether ARequete is one statement: no ";" outside quotes ('...', "..."),
// dollar quotes ($tag$...$tag$) and comments (--, /* */) but final ones.
bool RequeteSQLUnique(const QString& ARequete);

class TSourceImportSQL : public TSourceImportAvecSelection {
  KS_CLASSE_DECLAREE(TSourceImportSQL, TSourceImportAvecSelection)
 public:
  // Connects (EErreurRechercheSQL "Erreur durant la connexion à la base de
  // données." framed with the driver's message when it cannot). AOptions
  // must outlive the source.
  TSourceImportSQL(const QString& AConnectionString, const TOptionsFormatImportExport& AOptions,
                   const QString& ARequeteSQL);
  ~TSourceImportSQL() override;

  const QString& RequeteSQL() const { return FRequeteSQL; }
  void SetRequeteSQL(const QString& AValeur) { FRequeteSQL = AValeur; }
  // How many rows to deliver: -1 all, 0 none (a screen's preview sets 10).
  int32_t NombreLignes() const { return FNombreLignes; }
  void SetNombreLignes(int32_t AValeur) { FNombreLignes = AValeur; }

  void InitialiserSource() override;
  bool ProchainTupleImport() override;
  void ImporterTuple(TCorrespondanceImport& ACorresp) override;
  std::optional<QStringList> GetEntreeCourante() override;
  int32_t GetNumeroEntreeCourante() override { return FCompteur; }

  // Runs the query again and takes its columns, in the result's order, as
  // the chosen and selectable ones (with an empty table name).
  // EErreurRechercheSQL "Erreur renvoyée par la requète SQL." framed with
  // the driver's message when the query is refused.
  void InitialiserListeChamps();
  // The rows of the current result (the driver's count or a walk).
  int32_t NombreEnregistrements();

 private:
  void Connexion();
  void EffectuerRequete();
  void FermerRequete();
  QString Valeur(const QString& AColonne) const;
  // AMessage with the password masked.
  QString SansMotDePasse(QString AMessage) const;

  TypeConnexionSQL FConnexion;
  QString FRequeteSQL;
  QString FNomConnexion;
  std::unique_ptr<QSqlQuery> FQuery;
  bool FDonneesEnCours = false;
  bool FSurLigne = false;
  int32_t FNombreLignes = 0;
  int32_t FCompteur = 0;
};

class TViewSourceImportSQL : public TViewImportSource {
  KS_CLASSE_DECLAREE(TViewSourceImportSQL, TViewImportSource)
 public:
  TViewSourceImportSQL();
  ~TViewSourceImportSQL() override;

  // The connection string, its password included (in memory only).
  QString FConnectionString;
  QString FRequeteSQL;

  // The view's source as an SQL source; nil when it is none.
  TSourceImportSQL* SourceSQL() const;
  // Makes the source of these settings with AOptions (connecting; owned by
  // the view) and makes it the view's source.
  TSourceImportSQL& CreerSource(const TOptionsFormatImportExport& AOptions);
  // The source forgotten (and freed).
  void LibererSource();

 private:
  std::unique_ptr<TSourceImportSQL> FSourcePossedee;
};

// Saved settings, "GENERAL" group: "CONNEXION" (the connection string
// without its password) and "PWD" (the password enciphered, when there is
// one; a "CONNEXION" of an older file that holds its password in clear is
// read as it stands and written back apart); a "REQUETES" group with one
// query per table, "REQ_<reference name>".
class TViewImportSimulationSQL : public TViewImportSimulation {
  KS_CLASSE_DECLAREE(TViewImportSimulationSQL, TViewImportSimulation)
 public:
  TViewImportSimulationSQL();

  TViewSourceImportSQL& ViewSourceSQL() const { return static_cast<TViewSourceImportSQL&>(*FViewSource); }

  void LireOptions(const TProprietes& AProprietes) override;
  void EcrireOptions(TProprietes& AProprietes) const override;
  // The table's query; then, with a source and the table's saved mapping,
  // the chosen columns are the source's columns that mapping names, in the
  // source's order (the first column when it names none).
  void LireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) override;
  void EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) const override;

 protected:
  explicit TViewImportSimulationSQL(std::unique_ptr<TOptionsFormatImportExport> AOptions);
};

// The product's: its import options (list separator, link creation mode...).
class TViewImportSimulationSQLKS : public TViewImportSimulationSQL {
  KS_CLASSE_DECLAREE(TViewImportSimulationSQLKS, TViewImportSimulationSQL)
 public:
  TViewImportSimulationSQLKS();
};

}  // namespace ks
