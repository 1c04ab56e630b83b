// The views of a directory import: the connection settings and the chosen
// object classes of a screen, and the simulation view that saves them in
// the format files.
//
// Saved settings, "GENERAL" group: "VERSION" (2 when written; a format of
// version 1 is read and written back as 2), "URL", "RACINE", "LOGIN" (from
// version 2 the enciphered login in its text form; at version 1 the login
// in clear, enciphered on reading), "ANONYME" (true), "MEMORISERMDP"
// (false), "PWD" (only with "MEMORISERMDP": from version 2 the enciphered
// password in its text form; at version 1 a Blob of the older form),
// "SANSCHIFFREMENT" (false: the connection is secured unless it says so)
// and "FICHIERAUTORITES" (the authorities' file; empty for the system's).
// "REQUETES" group, per table of reference name T: "OBJET_T_0", "OBJET_T_1"...
// (the chosen classes, up to the first missing number) and "FILTRE_T".
// The password is never written unless remembered; a format file holding
// one is its owner's only (FormatsImportExport.h).
//
// Threads: the main thread. Ownership: the simulation view owns its source
// view, which owns the source it makes.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/serialisation/ValeursChiffrees.h"
#include "importexport/ldap/SourceImportLDAP.h"

namespace ks {

class TViewSourceImportLDAP : public TViewImportSource {
  KS_CLASSE_DECLAREE(TViewSourceImportLDAP, TViewImportSource)
 public:
  TViewSourceImportLDAP();
  ~TViewSourceImportLDAP() override;

  QString FURLServeur;
  QString FRacine;
  TypeLoginChiffre FLogin;
  TypeMotDePasseChiffre FPwd;
  bool FAnonyme = true;
  QStringList FObjet;
  // The user's filter, without the object-class part.
  QString FFiltre;
  bool FMemoPwd = false;
  bool FSansChiffrement = false;
  QString FFichierAutorites;

  // The view's source as a directory source; nil when it is none.
  TSourceImportLDAP* SourceLDAP() const;
  // Makes the source of these settings (owned by the view) and makes it the
  // view's source.
  TSourceImportLDAP& CreerSource();

 private:
  std::unique_ptr<TSourceImportLDAP> FSourcePossedee;
};

class TViewImportSimulationLDAP : public TViewImportSimulation {
  KS_CLASSE_DECLAREE(TViewImportSimulationLDAP, TViewImportSimulation)
 public:
  TViewImportSimulationLDAP();

  TViewSourceImportLDAP& ViewSourceLDAP() const { return static_cast<TViewSourceImportLDAP&>(*FViewSource); }

  void LireOptions(const TProprietes& AProprietes) override;
  void EcrireOptions(TProprietes& AProprietes) const override;
  void LireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) override;
  void EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) const override;
};

}  // namespace ks
