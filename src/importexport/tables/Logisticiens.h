// The staff table ("Logisticiens"): the attendants (staff of kind
// GP_Appariteur) with their identity, contact details, logins and the rooms
// they look after (TExportLogisticien, TImportLogisticien, on the rooms'
// pattern).
//
// Export: every attendant in the table's order, automatic or not. "NUMERO"
// is the position; "SALLES" one value per room looked after, "<group>room"
// for a room of a room group (the form the import reads back).
//
// Import: a line names its member by CAS login, else by name and first name
// (exactly one namesake taken; none or several: a new member). The CAS
// logins, the connection login and the password exist only for an
// administrator's or an automatic import; a CAS login another member holds
// is never set ("ErrIdCAS"); the password is compared through the stored
// enciphered form, never read, written, journalled or reported in clear;
// each login or password change is journalled (record and column, never the
// value). Values given and different are written one service call each; a
// refused call is dropped and the line still accepted (one whose writes all
// fail counts among the lines not processed correctly). "Salles" finds or
// creates each room (and its room group) and attaches the rooms found in
// one call, in the line's order. A simulation writes nothing.
//
// Writes: every change goes through the staff and resources services inside
// the run's transaction (the engine's): an exception ending the run, or a
// crash before it commits, takes every line back.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportListeSimple;
class TChampExportPortableKS;
class TChampExportString;
class TChampImportSalles;
class TChampImportString;
class TChampImportTelephone;

// The 13 rows of the staff view table (export and import).
std::vector<TypeViewImportExportChamp> VueChampsLogisticiens();

class TExportLogisticien : public TExportKS {
  KS_CLASSE_DECLAREE(TExportLogisticien, TExportKS)
 public:
  explicit TExportLogisticien(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  // None: staff have no display column of several fields.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t APersonnel);

  TCardinalDynArray FListePersonnes;
  TChampExportString* FNumero = nullptr;
  TChampExportString* FCivilite = nullptr;
  TChampExportString* FNom = nullptr;
  TChampExportString* FPrenom = nullptr;
  TChampExportString* FCAS = nullptr;
  TChampExportString* FEmail = nullptr;
  TChampExportString* FFixe = nullptr;
  TChampExportPortableKS* FMobile = nullptr;
  TChampExportListeSimple* FSalles = nullptr;
  TChampExportString* FIdCnx = nullptr;
};

class TImportLogisticien : public TImportKS {
  KS_CLASSE_DECLAREE(TImportLogisticien, TImportKS)
 public:
  explicit TImportLogisticien(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  QString Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const;
  uint32_t ChercherOuCreer(const TCorrespondanceImport& ACorresp, bool& AEstCree);
  // Writes the line onto APersonnel; whether something changed. AConflitCAS
  // tells a CAS login another member holds.
  bool Transferer(const TCorrespondanceImport& ACorresp, uint32_t APersonnel, bool& AConflitCAS);
  void AssocierSalles(uint32_t APersonnel);
  // A write of the line through a service, protected and counted: a line
  // whose writes all fail counts among the lines not processed correctly.
  bool EcrireProtege(const std::function<void()>& AAppel);

  int32_t FEcrituresTentees = 0;
  int32_t FEcrituresReussies = 0;
  TChampImportString* FNom = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportString* FCAS = nullptr;
  TChampImportString* FCivil = nullptr;
  TChampImportString* FNewCAS = nullptr;
  TChampImportString* FIdCnx = nullptr;
  TChampImportString* FMdp = nullptr;
  TChampImportString* FEmail = nullptr;
  TChampImportTelephone* FFixe = nullptr;
  TChampImportTelephone* FIndicatif = nullptr;
  TChampImportTelephone* FMobile = nullptr;
  TChampImportSalles* FSalles = nullptr;
};

}  // namespace ks
