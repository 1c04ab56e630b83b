// The directory source of the imports: users, students or teachers read
// from an LDAP directory (OpenLDAP's libldap).
//
// TSourceImportLDAP binds to the server of "LDAP://host/" (or "LDAPS://")
// followed by the root of the search, searches the whole subtree under the
// root with a filter, and hands each entry, read one at a time, to the
// engine as a tuple whose columns are the attributes of the chosen object
// classes. Values are converted by their attribute's syntax, read from the
// server's subschema: strings as they stand, Booleans "VRAI" or "FAUX",
// integers as the low 32 bits of their value, unsigned; octet strings (a
// photo, a certificate) "Chaine d'octets."; generalized times as their date
// in the short date format; a missing attribute, or a syntax of no kind
// above, the empty text. Only the first value of an attribute is taken.
//
// Security. "LDAP://" is secured by StartTLS before any bind and "LDAPS://"
// is TLS from the start; the server's certificate is verified (the system's
// authorities, or the file FichierAutorites names). A connection in clear
// is made only when asked (SansChiffrement, the format's "GENERAL" Boolean
// "SANSCHIFFREMENT"). The user's filter F is checked as one filter before
// the search (the source filter is "(&(objectclass=*)" F ")", F put between
// parentheses when it does not start with one), and any value the program
// puts into a filter goes through EchapperValeurFiltre. The password is
// held in memory only, and never traced.
//
// A size limit that the server applies ends the search normally. A refused
// bind, an unreachable server, an invalid filter or a connection lost
// during the search raise EErreurRechercheLDAP with the directory's message
// (a lost connection ends the import run, which rolls its base back).
//
// Threads: the main thread. Ownership: the source owns its connection and
// its format options.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "importexport/product/SimulationImport.h"

namespace ks {

class EErreurRechercheLDAP : public EExceptionImportExport {
  KS_CLASSE_DECLAREE(EErreurRechercheLDAP, EExceptionImportExport)
 public:
  using EExceptionImportExport::EExceptionImportExport;
};

class TConnexionLDAP;

class TSourceImportLDAP : public TSourceImportAvecSelection {
  KS_CLASSE_DECLAREE(TSourceImportLDAP, TSourceImportAvecSelection)
 public:
  TSourceImportLDAP(const QString& ALogin, const QString& AFiltreRequete, const QString& ARacine, const QString& AURL,
                    const QString& APassword);
  ~TSourceImportLDAP() override;

  // The source filter of a user's filter: "(&(objectclass=*)" + F + ")"
  // when F starts with "(", else "(&(objectclass=*)(" + F + "))"; the
  // object-class part alone for an empty F.
  static QString FiltreSource(const QString& AFiltreUtilisateur);
  // AValeur escaped for a filter (RFC 4515).
  static QString EchapperValeurFiltre(const QString& AValeur);

  void SetFiltre(const QString& AFiltreRequete) { FFiltreRequete = AFiltreRequete; }
  const QString& Filtre() const { return FFiltreRequete; }
  // The most entries to read; 0 or less for all.
  void SetNombreLignes(int32_t AValeur) { FNombreLignes = AValeur; }
  void SetConnexionAnonyme(bool AValeur) { FConnexionAnonyme = AValeur; }
  void SetSansChiffrement(bool AValeur) { FSansChiffrement = AValeur; }
  // A PEM file of the authorities trusted for the server; empty for the
  // system's.
  void SetFichierAutorites(const QString& AValeur) { FFichierAutorites = AValeur; }
  const QString& ObjetRequete() const { return FObjetRequete; }

  void InitialiserSource() override;
  bool ProchainTupleImport() override;
  void ImporterTuple(TCorrespondanceImport& ACorresp) override;
  void FinaliserSource() override;
  std::optional<QStringList> GetEntreeCourante() override;
  int32_t GetNumeroEntreeCourante() override { return FNoLigne + 1; }

  // Adds every object class found under the root, once.
  void ListerObjectClasses(QStringList& AListe);
  // Every attribute of those classes (required, then optional, superior
  // classes included) becomes a chosen and selectable column, paired with
  // the first class that has it.
  void InitialiserListeChamps(const QStringList& AObjectClass);

 private:
  std::unique_ptr<TConnexionLDAP> Connecter();
  QString Convertir(const QString& AAttribut) const;

  QString FURL;
  QString FRacine;
  QString FLogin;
  QString FPassword;
  bool FConnexionAnonyme = false;
  bool FSansChiffrement = false;
  QString FFichierAutorites;
  QString FObjetRequete;
  QString FFiltreRequete;
  int32_t FNombreLignes = 0;
  int32_t FNoLigne = -1;
  std::unique_ptr<TConnexionLDAP> FConnexion;
};

}  // namespace ks
