// Test tables, source and target of the import and export runs:
//  - TImportEssai: an import whose fields a function declares, which writes
//    down every step of a run, refuses the tuples it is told to, and calls a
//    hook from ValiderTuple (to write rows, or raise);
//  - TSourceEssai: a source of tuples given as lists of values (columns
//    "1", "2"...), which can refuse or fail a tuple;
//  - TExportEssai: an export of N records setting its fields' values from a
//    function, counting the records asked;
//  - TCibleEssai: a target keeping the lines it is given, which can refuse
//    or fail a tuple.
// Each writes its steps into one journal the test gives, so that their
// order across objects shows.
// Only tests and fuzz targets include this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "importexport/engine/ImportExport.h"

namespace ks::essai {

class TImportEssai : public TImport {
  KS_CLASSE(TImportEssai, TImport)
 public:
  using TDeclaration = std::function<void(TImportEssai&)>;
  TImportEssai(TBaseXi* ABaseXi, QStringList& AJournal, TDeclaration ADeclaration = {})
      : TImport(ABaseXi), FJournal(AJournal), FDeclaration(std::move(ADeclaration)) {}

  std::set<int32_t> TuplesRefuses;
  std::function<void(int32_t)> SurValiderTuple;
  std::function<void()> SurValiderEtTransferer;

 protected:
  void DeclarerChamps() override {
    if (FDeclaration) FDeclaration(*this);
  }
  void InitialiserImport(TCorrespondanceImport&) override { FJournal.append(QStringLiteral("InitialiserImport")); }
  void DebuterTuple(int32_t ANumero, TSourceImport&, TCorrespondanceImport&) override {
    FJournal.append(QStringLiteral("DebuterTuple %1").arg(ANumero));
  }
  bool ValiderTuple(int32_t ANumero, TCorrespondanceImport&, const TypeHandlerImportExport&) override {
    FJournal.append(QStringLiteral("ValiderTuple %1").arg(ANumero));
    if (SurValiderTuple) SurValiderTuple(ANumero);
    return !TuplesRefuses.contains(ANumero);
  }
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {
    FJournal.append(QStringLiteral("ValiderEtTransfererImport"));
    if (SurValiderEtTransferer) SurValiderEtTransferer();
  }
  void FinaliserImport() override { FJournal.append(QStringLiteral("FinaliserImport")); }

 private:
  QStringList& FJournal;
  TDeclaration FDeclaration;
};

class TSourceEssai : public TSourceImport {
  KS_CLASSE(TSourceEssai, TSourceImport)
 public:
  TSourceEssai(QStringList& AJournal, std::vector<QStringList> ATuples, const TOptionsFormatImportExport& AOptions)
      : TSourceImport(AOptions), FJournal(AJournal), FTuples(std::move(ATuples)) {
    qsizetype colonnes = 0;
    for (const QStringList& tuple : FTuples) colonnes = std::max(colonnes, tuple.size());
    for (qsizetype i = 1; i <= colonnes; ++i) FChampSource.append(QString::number(i));
  }

  // Tuples (numbered from 1) whose reading raises an import exception, or EConvertError.
  std::set<int32_t> TuplesRefuses;
  std::set<int32_t> TuplesEnEchec;
  bool EchecInitialisation = false;

  void InitialiserSource() override {
    FJournal.append(QStringLiteral("InitialiserSource"));
    if (EchecInitialisation) throw EReadError(QStringLiteral("source illisible"));
    FCourant = 0;
  }
  bool ProchainTupleImport() override { return FCourant < int32_t(FTuples.size()); }
  void ImporterTuple(TCorrespondanceImport& ACorresp) override {
    const int32_t numero = ++FCourant;
    FJournal.append(QStringLiteral("ImporterTuple %1").arg(numero));
    if (TuplesRefuses.contains(numero)) throw EExceptionImportExport(QStringLiteral("tuple %1 refusé").arg(numero));
    if (TuplesEnEchec.contains(numero)) throw EConvertError(QStringLiteral("tuple %1 en échec").arg(numero));
    const QStringList& valeurs = FTuples[std::size_t(numero - 1)];
    for (qsizetype i = 0; i < valeurs.size(); ++i)
      ACorresp.NotifierDonneeImport(GetChampSource(int32_t(i)), GetOptionsFormat(), valeurs[i]);
  }
  void FinaliserSource() override { FJournal.append(QStringLiteral("FinaliserSource")); }
  void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override {
    if (!ACorrespondance) ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
    ACorrespondance->Vider();
    for (const QString& nom : FChampSource) ACorrespondance->Associer(nom, nullptr);
  }
  std::optional<QStringList> GetEntreeCourante() override {
    if (FCourant >= int32_t(FTuples.size())) return std::nullopt;
    return FTuples[std::size_t(FCourant)];
  }
  int32_t GetNumeroEntreeCourante() override { return FCourant; }

 private:
  QStringList& FJournal;
  std::vector<QStringList> FTuples;
  int32_t FCourant = 0;
};

class TExportEssai : public TExport {
  KS_CLASSE(TExportEssai, TExport)
 public:
  using TDeclaration = std::function<void(TExportEssai&)>;
  // The values of record i (from 1) are set by AValeurs.
  using TValeurs = std::function<void(TExportEssai&, int32_t)>;
  TExportEssai(QStringList& AJournal, int32_t ANombreEnregistrements, TDeclaration ADeclaration, TValeurs AValeurs)
      : TExport(nullptr),
        FJournal(AJournal),
        FNombreEnregistrements(ANombreEnregistrements),
        FDeclaration(std::move(ADeclaration)),
        FValeurs(std::move(AValeurs)) {}

  int32_t AppelsProchainTuple = 0;

 protected:
  void DeclarerChamps() override {
    if (FDeclaration) FDeclaration(*this);
  }
  void InitialiserExport(TCibleExport&) override {
    FJournal.append(QStringLiteral("InitialiserExport"));
    FCptData = 0;
  }
  void FinaliserExport() override { FJournal.append(QStringLiteral("FinaliserExport")); }
  bool ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) override {
    ++AppelsProchainTuple;
    if (FCptData >= FNombreEnregistrements) return false;
    ++FCptData;
    if (FValeurs) FValeurs(*this, FCptData);
    return true;
  }

 private:
  QStringList& FJournal;
  int32_t FNombreEnregistrements;
  TDeclaration FDeclaration;
  TValeurs FValeurs;
};

class TCibleEssai : public TCibleExport {
  KS_CLASSE(TCibleEssai, TCibleExport)
 public:
  TCibleEssai(QStringList& AJournal, const TOptionsFormatImportExport& AOptions)
      : FJournal(AJournal), FOptions(&AOptions) {}

  // Tuples (counted from 1 as the target receives them) refused with an
  // import and export exception, or failed with EConvertError.
  std::set<int32_t> TuplesRefuses;
  std::set<int32_t> TuplesEnEchec;
  // The values written, one list per tuple.
  std::vector<QStringList> Lignes;

  void InitialiserCible(TCorrespondanceExport& ACorresp) override {
    FJournal.append(QStringLiteral("InitialiserCible"));
    ACorresp.InitialiserArbre(*FOptions);
  }
  void ExporterTuple(TCorrespondanceExport& ACorresp) override {
    const int32_t numero = ++FRecus;
    FJournal.append(QStringLiteral("ExporterTuple %1").arg(numero));
    if (TuplesRefuses.contains(numero)) throw EExceptionImportExport(QStringLiteral("refusé"));
    if (TuplesEnEchec.contains(numero)) throw EConvertError(QStringLiteral("en échec"));
    QStringList valeurs;
    TChampExport* champ = nullptr;
    QVariant donnee;
    ACorresp.InitialiserParcoursArbre();
    while (ACorresp.GetNextDonneeExport(*FOptions, champ, donnee)) valeurs.append(donnee.toString());
    Lignes.push_back(valeurs);
  }
  void FinaliserCible() override { FJournal.append(QStringLiteral("FinaliserCible")); }
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptions; }

 private:
  QStringList& FJournal;
  const TOptionsFormatImportExport* FOptions;
  int32_t FRecus = 0;
};

}  // namespace ks::essai
