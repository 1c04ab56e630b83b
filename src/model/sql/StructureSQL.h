// The SQL structure of a table for the export script: typed columns that
// know their type declaration and the SQL text of their value in one of
// three dialects, the primary key, the foreign keys and the indexes.
//
// Value texts are written into script files and statements: every text value
// is quoted and escaped as its dialect requires, so that no stored value can
// end its literal (see TStructureChampChaine).
//
// Ownership: a table owns its columns, indexes and constraints; indexes and
// constraints only point to columns (and to other tables).
// Threads: a structure belongs to one thread.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {

enum class TypeFormatSpecifiqueSQL : uint8_t { FSSQL_Aucun, FSSQL_MySQL, FSSQL_Oracle };
KS_TYPE_ENUM(TypeFormatSpecifiqueSQL, FSSQL_Aucun, FSSQL_MySQL, FSSQL_Oracle)

// --- columns ---------------------------------------------------------------------

class TStructureChamp : public TObject {
  KS_CLASSE_DECLAREE(TStructureChamp, TObject)
 public:
  explicit TStructureChamp(const QString& ANom) : FNom(ANom) {}

  const QString& Nom() const { return FNom; }
  bool NullInterdit() const { return FNullInterdit; }
  void SetNullInterdit(bool ANullInterdit) { FNullInterdit = ANullInterdit; }
  TypeFormatSpecifiqueSQL FormatSQL() const { return FFormatSQLST; }
  // Set by the table the column is added to.
  void SetFormatSQL(TypeFormatSpecifiqueSQL AFormat) { FFormatSQLST = AFormat; }

  // The type declaration, followed by " NOT NULL" when null is refused.
  QString GetDeclaration() const;
  // The SQL text of the value.
  virtual QString GetValeur() const = 0;

  // Each kind takes the value of its own type; the others do nothing.
  virtual void SetValeur(const QString& AValeur) {}
  virtual void SetValeur(uint32_t AValeur) {}
  virtual void SetValeur(int32_t AValeur) {}
  virtual void SetValeur(double AValeur) {}  // a Double or a TDateTime
  virtual void SetValeur(bool AValeur) {}
  virtual void SetValeur(const TypeDomaine& AValeur) {}
  virtual void SetValeur(const TIntegerDynArray& AValeur) {}

 protected:
  // The type, without " NOT NULL".
  virtual QString GetDeclarationType() const = 0;

 private:
  QString FNom;
  TypeFormatSpecifiqueSQL FFormatSQLST = TypeFormatSpecifiqueSQL::FSSQL_Aucun;
  bool FNullInterdit = false;
};

// A text of at most FTaille characters. With Oracle, every CR LF becomes the
// two characters "\n". The value text is quoted with every "'" doubled;
// with MySQL every "\" is doubled first and a NUL is written "\0"; with the
// other dialects, which have no escape for it, a NUL is left out.
class TStructureChampChaine : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampChaine, TStructureChamp)
 public:
  TStructureChampChaine(const QString& ANom, int32_t ATaille) : TStructureChamp(ANom), FTaille(ATaille) {}
  using TStructureChamp::SetValeur;
  void SetValeur(const QString& AValeur) override;
  QString GetValeur() const override;
  const QString& ValeurChaine() const { return FValeurChaine; }

 protected:
  QString GetDeclarationType() const override;

 private:
  QString FValeurChaine;
  int32_t FTaille;
};

class TStructureChampCardinal : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampCardinal, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(uint32_t AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override { return QString::number(FValeur); }

 protected:
  QString GetDeclarationType() const override;
  uint32_t FValeur = 0;
};

// An article number: NULL for 0.
class TStructureChampReference : public TStructureChampCardinal {
  KS_CLASSE_DECLAREE(TStructureChampReference, TStructureChampCardinal)
 public:
  using TStructureChampCardinal::TStructureChampCardinal;
  QString GetValeur() const override;
};

class TStructureChampInteger : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampInteger, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(int32_t AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override { return QString::number(FValeur); }

 protected:
  QString GetDeclarationType() const override { return QStringLiteral("INTEGER"); }

 private:
  int32_t FValeur = 0;
};

// The shortest decimal text with "." as decimal separator in every dialect,
// quoted.
class TStructureChampDouble : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampDouble, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(double AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override { return QStringLiteral("DOUBLE PRECISION"); }

 private:
  double FValeur = 0;
};

// "yyyy-mm-dd hh:nn:ss" quoted, in To_Date(...) with Oracle.
class TStructureChampDate : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampDate, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(double AValeur) override { FValeurDate = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override;

 private:
  TDateTime FValeurDate = 0;
};

class TStructureChampBoolean : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampBoolean, TStructureChamp)
 public:
  // "oui" for True, "non" for False, size 3.
  explicit TStructureChampBoolean(const QString& ANom)
      : TStructureChampBoolean(ANom, 3, QStringLiteral("non"), QStringLiteral("oui")) {}
  TStructureChampBoolean(const QString& ANom, int32_t ATaille, const QString& AChaineFalse, const QString& AChaineTrue)
      : TStructureChamp(ANom), FTaille(ATaille), FChaineFalse(AChaineFalse), FChaineTrue(AChaineTrue) {}
  using TStructureChamp::SetValeur;
  void SetValeur(bool AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override;

 private:
  bool FValeur = false;
  int32_t FTaille;
  QString FChaineFalse;
  QString FChaineTrue;
};

// The weeks in two digits joined by ",", quoted.
class TStructureChampDomaine : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampDomaine, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(const TypeDomaine& AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override { return QStringLiteral("VARCHAR (160)"); }

 private:
  TypeDomaine FValeur;
};

// The integers joined by ",", quoted.
class TStructureChampIntegerDynArray : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampIntegerDynArray, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(const TIntegerDynArray& AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override { return QStringLiteral("VARCHAR (4000)"); }

 private:
  TIntegerDynArray FValeur;
};

// The RGB value of the colour (system colours resolved), unquoted.
class TStructureChampCouleur : public TStructureChamp {
  KS_CLASSE_DECLAREE(TStructureChampCouleur, TStructureChamp)
 public:
  using TStructureChamp::TStructureChamp;
  using TStructureChamp::SetValeur;
  void SetValeur(int32_t AValeur) override { FValeur = AValeur; }
  QString GetValeur() const override;

 protected:
  QString GetDeclarationType() const override { return QStringLiteral("INTEGER"); }

 private:
  TColor FValeur = 0;
};

// The texts of the dialect: the week set "01,09,10,52", the integers "3,-1".
QString TexteSemainesSQL(const TypeDomaine& ADomaine);
QString TexteEntiersSQL(const TIntegerDynArray& AEntiers);
// A colour as 0x00BBGGRR; a system colour (0xFF0000nn) takes the value of
// the default scheme (there is no desktop to ask).
TColor CouleurEnRGB(TColor ACouleur);

// --- indexes and constraints ---------------------------------------------------------

class TStructureIndex : public TObject {
  KS_CLASSE_DECLAREE(TStructureIndex, TObject)
 public:
  TStructureIndex(const QString& ANom, std::initializer_list<TStructureChamp*> AChamps, bool AUnique)
      : FNom(ANom), FChamps(AChamps), FUnique(AUnique) {}
  TStructureIndex(const QString& ANom, std::vector<TStructureChamp*> AChamps, bool AUnique)
      : FNom(ANom), FChamps(std::move(AChamps)), FUnique(AUnique) {}
  const QString& Nom() const { return FNom; }
  bool Unique() const { return FUnique; }
  int32_t NombreChamps() const { return int32_t(FChamps.size()); }
  TStructureChamp* GetChamp(int32_t AIndex) const;

 private:
  QString FNom;
  std::vector<TStructureChamp*> FChamps;  // not owned
  bool FUnique;
};

class TStructureContraintePK : public TObject {
  KS_CLASSE_DECLAREE(TStructureContraintePK, TObject)
 public:
  TStructureContraintePK(const QString& ANom, std::initializer_list<TStructureChamp*> AChamps)
      : FNom(ANom), FChamps(AChamps) {}
  const QString& Nom() const { return FNom; }
  int32_t NombreChamps() const { return int32_t(FChamps.size()); }
  TStructureChamp* GetChamp(int32_t AIndex) const;

 private:
  QString FNom;
  std::vector<TStructureChamp*> FChamps;  // not owned
};

class TStructureTable;

class TStructureContrainteFK : public TObject {
  KS_CLASSE_DECLAREE(TStructureContrainteFK, TObject)
 public:
  TStructureContrainteFK(const QString& ANom, TStructureChamp* AChamp, TStructureTable* ATableFK,
                         TStructureChamp* AChampFK)
      : FNom(ANom), FChamp(AChamp), FTableFK(ATableFK), FChampFK(AChampFK) {}
  const QString& Nom() const { return FNom; }
  TStructureChamp* Champ() const { return FChamp; }
  TStructureTable* TableFK() const { return FTableFK; }
  TStructureChamp* ChampFK() const { return FChampFK; }

 private:
  QString FNom;
  TStructureChamp* FChamp;     // not owned
  TStructureTable* FTableFK;   // not owned
  TStructureChamp* FChampFK;   // not owned
};

// Columns by name (not owned).
class TDictionnaireStructureChamp : public TObject {
  KS_CLASSE_DECLAREE(TDictionnaireStructureChamp, TObject)
 public:
  void Add(TStructureChamp* AStructureChamp) {
    FAssoc.insert(AStructureChamp->Nom(), AStructureChamp);
    FParLitteral.clear();
  }
  // nil when no column has that name.
  TStructureChamp* GetItem(const QString& ANom) const { return FAssoc.value(ANom, nullptr); }
  // The same for a name that is a string literal of the program (the
  // columns of the stored tables, filled row after row): its answer kept by
  // the literal's address.
  TStructureChamp* GetItem(const char* ANomLitteral) const;

 private:
  QHash<QString, TStructureChamp*> FAssoc;
  mutable QHash<const char*, TStructureChamp*> FParLitteral;
};

// --- the table -------------------------------------------------------------------

class TStructureTable : public TObject {
  KS_CLASSE_DECLAREE(TStructureTable, TObject)
 public:
  explicit TStructureTable(TypeFormatSpecifiqueSQL AFormatSQL) : FFormatSQL(AFormatSQL) {}

  const QString& NomTable() const { return FNomTable; }
  void SetNomTable(const QString& ANom) { FNomTable = ANom; }
  TypeFormatSpecifiqueSQL FormatSQL() const { return FFormatSQL; }

  int32_t NombreChamps() const { return int32_t(FChamps.size()); }
  // Appends the column (owned), giving it the table's dialect; the column.
  TStructureChamp* AjouterChamp(std::unique_ptr<TStructureChamp> AChamp);
  TStructureIndex* AjouterIndex(std::unique_ptr<TStructureIndex> AIndex);
  TStructureContrainteFK* AjouterContrainteFK(std::unique_ptr<TStructureContrainteFK> AContrainte);
  TStructureContrainteFK* AjouterContrainteAlterFK(std::unique_ptr<TStructureContrainteFK> AContrainte);
  // Replaces the primary key (the previous one is freed).
  void SetContraintePK(std::unique_ptr<TStructureContraintePK> AContrainte) { FContraintePK = std::move(AContrainte); }

  // The first column of that name, case ignored; nil when none.
  TStructureChamp* GetChampDepuisNom(const QString& ANomChamp) const;
  // The column at the position; nil outside.
  TStructureChamp* GetChampDepuisIndex(int32_t AIxChamp) const;

  int32_t NombreIndex() const { return int32_t(FIndex.size()); }
  TStructureIndex* Index(int32_t I) const { return FIndex[std::size_t(I)].get(); }
  TStructureContraintePK* ContraintePK() const { return FContraintePK.get(); }
  int32_t NombreContraintesFK() const { return int32_t(FContraintesFK.size()); }
  TStructureContrainteFK* ContrainteFK(int32_t I) const { return FContraintesFK[std::size_t(I)].get(); }
  int32_t NombreContraintesAlterFK() const { return int32_t(FContraintesAlterFK.size()); }
  TStructureContrainteFK* ContrainteAlterFK(int32_t I) const { return FContraintesAlterFK[std::size_t(I)].get(); }

 private:
  QString FNomTable;
  std::vector<std::unique_ptr<TStructureChamp>> FChamps;
  std::vector<std::unique_ptr<TStructureIndex>> FIndex;
  TypeFormatSpecifiqueSQL FFormatSQL;
  std::unique_ptr<TStructureContraintePK> FContraintePK;
  std::vector<std::unique_ptr<TStructureContrainteFK>> FContraintesFK;
  std::vector<std::unique_ptr<TStructureContrainteFK>> FContraintesAlterFK;
};

}  // namespace ks
