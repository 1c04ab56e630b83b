// Test fields of the import and export engine and a handler that records
// what it is told:
//  - TChampImportEssai: an import field keeping the text it is given, which
//    can be told to refuse a value (an import exception) or to fail (another
//    exception), and to accept several source columns;
//  - TChampExportEssai: an export field writing the text it holds, which can
//    fail the same ways (or at a given call), and be a replaceable composite;
//  - ChampImport, GroupeImport, ChampExport, GroupeExport: trees built in one
//    expression;
//  - TJournalHandlerEssai: the calls of a handler, in order.
// Only tests and fuzz targets include this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "importexport/engine/ChampImportExport.h"

namespace ks::essai {

class TChampImportEssai : public TChampImport {
  KS_CLASSE(TChampImportEssai, TChampImport)
 public:
  using TChampImport::TChampImport;

  bool ValeurEstRenseignee() const override { return !FValeur.isEmpty(); }
  void InitialiserValeur() override {
    FValeur.clear();
    TChampImport::InitialiserValeur();
  }
  bool AutoriseAssociationMultiple() const override { return FMultiple; }
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport&, bool AAutoCorrection) override {
    ++FAppels;
    FAutoCorrection = AAutoCorrection;
    if (AVal.toString() == FRefuse) throw EExceptionImportExport(QStringLiteral("valeur refusée"));
    if (AVal.toString() == FEchoue) throw EConvertError(QStringLiteral("conversion impossible"));
    FValeur = AVal.toString();
  }
  QString StrValeur() const override { return FValeur; }

  QString FValeur;
  // A value read as this raises an import exception; as FEchoue, EConvertError.
  QString FRefuse = QStringLiteral("#refus");
  QString FEchoue = QStringLiteral("#echec");
  bool FMultiple = false;
  bool FAutoCorrection = false;
  int FAppels = 0;
};

class TChampExportEssai : public TChampExport {
  KS_CLASSE(TChampExportEssai, TChampExport)
 public:
  using TChampExport::TChampExport;

  void Initialiser(const TOptionsFormatImportExport& AFormat) override {
    ++FInitialisations;
    TChampExport::Initialiser(AFormat);
  }
  bool EstCompositeRemplacable() const override { return FRemplacable; }
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport&) override {
    if (++FAppelsGetAs == FEchoueAu) throw EExceptionImportExport(QStringLiteral("valeur refusée"));
    if (FValeur == QStringLiteral("#refus")) throw EExceptionImportExport(QStringLiteral("valeur refusée"));
    if (FValeur == QStringLiteral("#echec")) throw EConvertError(QStringLiteral("conversion impossible"));
    AVal = FValeur;
  }

  QString FValeur;
  bool FRemplacable = false;
  int FInitialisations = 0;
  // The call of GetAs (from 1) refused with an import and export exception; 0 for none.
  int FEchoueAu = 0;
  int FAppelsGetAs = 0;
};

inline std::unique_ptr<TChampImportExport> ChampImport(const QString& ANom, bool AObligatoire = false) {
  return std::make_unique<TChampImportEssai>(ANom, AObligatoire);
}

template <class... C>
std::unique_ptr<TChampImportExport> GroupeImport(const QString& ANom, bool AObligatoire, C... ASousChamps) {
  TSousChampsImportExport sousChamps;
  (sousChamps.push_back(std::move(ASousChamps)), ...);
  return std::make_unique<TChampImportExport>(ANom, AObligatoire, std::move(sousChamps));
}

inline std::unique_ptr<TChampImportExport> ChampExport(const QString& ANom, const QString& AColonne,
                                                       const QString& AValeur = {}) {
  auto champ = std::make_unique<TChampExportEssai>(ANom, AColonne, false);
  champ->FValeur = AValeur;
  return champ;
}

template <class... C>
std::unique_ptr<TChampExportEssai> GroupeExport(const QString& ANom, const QString& AColonne, C... ASousChamps) {
  TSousChampsImportExport sousChamps;
  (sousChamps.push_back(std::move(ASousChamps)), ...);
  return std::make_unique<TChampExportEssai>(ANom, AColonne, false, std::move(sousChamps));
}

// The calls of a handler.
class TJournalHandlerEssai {
 public:
  struct TAppel {
    TypeCodeValidationImportExport Code;
    TObject* Sender;
    QString Message;  // the exception's, empty without one
    int32_t Tuple;
    QStringList Champs;
  };

  TypeHandlerImportExport Handler() {
    return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AExcept,
                  int32_t ANumeroTuple, const QStringList& AListeChamps) {
      Appels.push_back({ACode, ASender, AExcept ? AExcept->Message() : QString(), ANumeroTuple, AListeChamps});
    };
  }
  // The codes, in order.
  std::vector<int32_t> Codes() const {
    std::vector<int32_t> codes;
    for (const TAppel& appel : Appels) codes.push_back(appel.Code);
    return codes;
  }

  std::vector<TAppel> Appels;
};

}  // namespace ks::essai
