// What a persisted base gives the road of remote calls:
//  - TContexteSerialisationNetBase: the serialisation context of a base, in
//    which what is read from a stream finds the base's data items by name
//    first, then "NetBase" (the persisted base) and "BaseXi" (its in-memory base);
//  - TGestionDonneesAnnexesBaseXi: the annex data of a call. A call made while
//    the caller's base is in simulation carries the 10 bytes "SIMULATION";
//    the receiver opens a simulation (or a real transaction for no bytes)
//    around the call, and only a real, successful one is committed;
//  - the serialisers of table records in a service call: a whole record
//    (TSerialisateurArticle), an article number (TSerialisateurNumeroArticle)
//    and an article number whose table is chosen by a kind value
//    (TSerialisateurNumeroEtGenreArticle). Article numbers are positions in
//    one base and differ between peers; idents do not, so numbers cross the
//    wire as idents.
//
// Wire forms (little-endian, as the formatter writes them):
//   number:          ident (Cardinal, 4 bytes); 0 for no article
//   number and kind: kind (Byte) then the ident (Cardinal) when the kind
//                    selects a table, else the value itself; a kind at or
//                    beyond the list of tables selects none
//   record:          the table descriptor's stored record
// Descriptions of the serialisers (sent with a service description):
//   record:          the record's 32-bit size (Integer: the size of the row in
//                    the form descriptions carry, not the C++ one), then the
//                    table's persistence name (String)
//   number:          the table's persistence name (String)
//   number and kind: the number of tables (Integer, at most 256: a kind is a
//                    byte), then each table's persistence name, "" for none
//
// The serialisers answer the serialiser contract (SerialisateurParametre.h).
// The value of TSerialisateurNumeroEtGenreArticle is the pair
// TValeurNumeroEtGenre (number and kind together). In a call frame the number
// takes a 4-byte slot of its own and the kind is another parameter of the
// method: the serialiser bound by SetSerialisateurNumeroEtGenreArticle reads
// the kind from that parameter's slot, and copies only the number between the
// frame and its container.
//
// Threads: the thread of the base. Ownership: the context, the annex-data
// manager and the serialisers are self-freeing and counted; none of them owns
// the base, the in-memory base or the tables it points to.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/serialisation/ConversionElements.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "database/resultats/ContexteSerialisation.h"

namespace ks {

class TBaseXi;
class TNetBase;
class TNetXi;
class TXiClientServeur_;
struct IInfoServiceInvocable;
struct ITransactionBase;

class TContexteSerialisationNetBase : public TContexteSerialisation {
  KS_CLASSE_DECLAREE(TContexteSerialisationNetBase, TContexteSerialisation)
 public:
  // Registers "NetBase" (ANetBase) and "BaseXi" (its in-memory base, when it has one).
  explicit TContexteSerialisationNetBase(TNetBase* ANetBase);

  // The base's data item of that name when there is one; otherwise the
  // context's own object (EListError when none).
  TObject* GetObjet(const QString& ANom) override;

  TNetBase* NetBase() const { return FNetBase; }

 private:
  TNetBase* FNetBase;  // not owned
};

// A new TContexteSerialisationNetBase over ANetBase.
Ptr<IContexteSerialisation> CreerContexteSerialisation(TNetBase* ANetBase);

// ---------------------------------------------------------------------------
// Annex data of a call.

// The 10 bytes a call made in simulation carries.
QByteArray DonneesAnnexesSimulation();

class TGestionDonneesAnnexesBaseXi : public TObjetSerialisable, public virtual IGestionDonneesAnnexes {
  KS_CLASSE_DECLAREE(TGestionDonneesAnnexesBaseXi, TObjetSerialisable)
  KS_INTERFACES(IGestionDonneesAnnexes)
 public:
  // Bound to nothing (the object read from a stream binds itself when read);
  // also its virtual constructor, so that a peer's envelope can be made.
  explicit TGestionDonneesAnnexesBaseXi(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}
  // Self-freeing, bound to ABaseXi.
  explicit TGestionDonneesAnnexesBaseXi(TBaseXi* ABaseXi) : TObjetSerialisable(true), FBaseXi(ABaseXi) {}

  // Reads nothing of its own; binds itself to the object "BaseXi" of the
  // formatter's serialisation context (EListError without it, EInvalidCast
  // when it is not an in-memory base).
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // "SIMULATION" while the base is in simulation, nothing otherwise.
  void GetDonneesAnnexes(QByteArray& ADonnees) override;
  // No bytes: a transaction; "SIMULATION": a simulation (an ITransactionBase); anything else
  // raises Exception "Le serveur a reçu des données dans un format inconnu"
  // and opens nothing.
  void OuvrirDonneesAnnexes(const QByteArray& ADonnees, Ptr<IInterface>& ATransaction) override;
  // Commit for a successful real transaction; Rollback otherwise.
  void FermerDonneesAnnexes(IInterface* ATransaction, bool ASucces) override;

  TBaseXi* BaseXi() const { return FBaseXi; }

 private:
  TBaseXi* FBaseXi = nullptr;  // not owned
};

// ---------------------------------------------------------------------------
// Serialisers of table records in a service call.

// Common part: the self-freeing serialiser, and the table descriptors found
// by name in a formatter's serialisation context.
class TSerialisateurTable : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurTable, TSerialisateurParametre)
 public:
  explicit TSerialisateurTable(bool AutoLiberation = true) : TSerialisateurParametre(AutoLiberation) {}

  // The descriptor named ANom in AFormateur's serialisation context: the
  // context's error when it has none (or the formatter has no context),
  // EInvalidCast when the object is not a table descriptor.
  static TNetXi* NetXiDuContexte(IFormatter* AFormateur, const QString& ANom);
  // The persistence name of ATable ("" for nil or a table without persistence).
  static QString NomPersistance(TXiClientServeur_* ATable);
};

// A whole record of one table.
class TSerialisateurArticle : public TSerialisateurTable, public virtual ISerialisateurRangee {
  KS_CLASSE_DECLAREE(TSerialisateurArticle, TSerialisateurTable)
  KS_INTERFACES(ISerialisateurRangee)
 public:
  explicit TSerialisateurArticle(bool AutoLiberation = true) : TSerialisateurTable(AutoLiberation) {}
  explicit TSerialisateurArticle(TXiClientServeur_* ATable);

  TXiClientServeur_* Table() const { return FTable; }
  // The C++ type of the table's rows (nil when not described, or unbound).
  const TTypeInfo* TypeRangee() override;
  // The table's descriptor: the table's persistence when it is one (found on first need).
  TNetXi* NetXi();

  // Reading refuses a size other than the table's 32-bit record size
  // (EReadError). Any error leaves the serialiser as it was.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  // The table's record copy (managed fields counted).
  void CopierMemoire(const void* ASource, void* ADestination, bool) override;
  // The descriptor converts the record and writes it, or reads and converts
  // it; a conversion error is raised; no descriptor raises Exception.
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  // The row's size in the 32-bit form (the C++ size when the row is not described).
  int32_t TailleMemoire() override { return FTaille; }
  // The C++ row.
  int32_t TailleValeur() override;
  int32_t TailleMinimaleFlux() override { return 0; }

 private:
  // The 32-bit size of ATable's rows.
  static int32_t TailleRecord32(TXiClientServeur_* ATable);

  TXiClientServeur_* FTable = nullptr;  // not owned
  TNetXi* FNetXi = nullptr;             // not owned
  int32_t FTaille = 0;
};

// The container of a 32-bit unsigned value.
class TConteneurParametreCardinal : public TConteneurParametre {
  KS_CLASSE_DECLAREE(TConteneurParametreCardinal, TConteneurParametre)
 public:
  explicit TConteneurParametreCardinal(const QString& ANom) : TConteneurParametre(ANom, nullptr) {
    FAdresseValeur = &FValeur;
  }
  uint32_t FValeur = 0;
};

// An article number of one table, sent as its ident; an array of them is
// converted as a run (ConversionElements.h).
class TSerialisateurNumeroArticle : public TSerialisateurTable, public virtual IConversionElements32 {
  KS_CLASSE_DECLAREE(TSerialisateurNumeroArticle, TSerialisateurTable)
  KS_INTERFACES(IConversionElements32)
 public:
  explicit TSerialisateurNumeroArticle(bool AutoLiberation = true) : TSerialisateurTable(AutoLiberation) {}
  explicit TSerialisateurNumeroArticle(TXiClientServeur_* ATable) : FTable(ATable) {}

  TXiClientServeur_* Table() const { return FTable; }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  TConteneurParametre* CreerConteneur(const QString& ANom) override { return new TConteneurParametreCardinal(ANom); }
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void ReinitialiserMemoire(void* AValeur, bool) override { *static_cast<uint32_t*>(AValeur) = 0; }
  void CopierMemoire(const void* ASource, void* ADestination, bool) override {
    *static_cast<uint32_t*>(ADestination) = *static_cast<const uint32_t*>(ASource);
  }
  // The ident of the number (0 for 0; EExceptionArticleInexistant for a
  // number without record), then back (EExceptionArticleInexistant for an unknown ident).
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 4; }
  // The same conversions over a run, in one pass.
  void VersFlux(const uint32_t* AValeurs, uint32_t* AEnvoyes, int64_t ANombre) override;
  void DepuisFlux(uint32_t* AValeurs, int64_t ANombre) override;

 private:
  TXiClientServeur_* FTable = nullptr;  // not owned
};

// The value of TSerialisateurNumeroEtGenreArticle.
struct TValeurNumeroEtGenre {
  uint32_t Numero = 0;
  uint8_t Genre = 0;
};

class TConteneurNumeroEtGenreArticle : public TConteneurParametre {
  KS_CLASSE_DECLAREE(TConteneurNumeroEtGenreArticle, TConteneurParametre)
 public:
  explicit TConteneurNumeroEtGenreArticle(const QString& ANom) : TConteneurParametre(ANom, nullptr) {
    FAdresseValeur = &FValeur;
  }
  TValeurNumeroEtGenre FValeur;
};

// An article number whose table is chosen by a kind value.
class TSerialisateurNumeroEtGenreArticle : public TSerialisateurTable {
  KS_CLASSE_DECLAREE(TSerialisateurNumeroEtGenreArticle, TSerialisateurTable)
 public:
  // The most tables a description may list: a kind is one byte.
  static constexpr int32_t NombreMaximumTables = 256;

  explicit TSerialisateurNumeroEtGenreArticle(bool AutoLiberation = true) : TSerialisateurTable(AutoLiberation) {}
  // One entry per kind value; entries may be nil. AParametreGenre: the
  // description of the method's kind parameter (not owned: the same
  // description holds both), nil when the kind is put in the value directly.
  explicit TSerialisateurNumeroEtGenreArticle(std::vector<TXiClientServeur_*> ATables,
                                              const TInfoParametreServiceInvocable* AParametreGenre = nullptr)
      : FTables(std::move(ATables)), FParametreGenre(AParametreGenre) {}

  const std::vector<TXiClientServeur_*>& Tables() const { return FTables; }
  // The table of kind AGenre; nil for an entry without table and for a kind
  // at or beyond the list (the kind comes from the peer).
  TXiClientServeur_* TableDuGenre(uint8_t AGenre) const;

  // Reading refuses a count below 0 or above NombreMaximumTables
  // (EReadError) and leaves the serialiser as it was on any error.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  TConteneurParametre* CreerConteneur(const QString& ANom) override {
    return new TConteneurNumeroEtGenreArticle(ANom);
  }
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void ReinitialiserMemoire(void* AValeur, bool) override { *static_cast<TValeurNumeroEtGenre*>(AValeur) = {}; }
  // The number alone (its first 4 bytes): one side may be a frame's 4-byte
  // slot; the kind comes from its own parameter.
  void CopierMemoire(const void* ASource, void* ADestination, bool) override {
    static_assert(offsetof(TValeurNumeroEtGenre, Numero) == 0);
    std::memcpy(ADestination, ASource, sizeof(uint32_t));
  }
  // The kind, read from the kind parameter's slot of the frame (1, 2 or 4
  // bytes); a kind above 255 cannot travel: EWriteError.
  void LireAutresParametresSurPile(void* const* ATrame, int32_t ANombreEmplacements,
                                   TConteneurParametre* AConteneur) override;
  // The kind (Byte), then the number's ident when the kind has a table, the
  // number itself otherwise (and back).
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  // An article number in a frame; the kind is a parameter of its own there.
  int32_t TailleMemoire() override { return 4; }
  int32_t TailleValeur() override { return int32_t(sizeof(TValeurNumeroEtGenre)); }
  int32_t TailleMinimaleFlux() override { return 5; }

 private:
  std::vector<TXiClientServeur_*> FTables;  // not owned
  const TInfoParametreServiceInvocable* FParametreGenre = nullptr;  // not owned
};

// Binds parameter AParametre (dotted name) of method AMethode of a service
// description to ATable: an article number of the table, resp. a whole
// record of it (the parameter's C++ type must be the table's number, resp.
// row). An unknown method or parameter raises Exception naming them.
void SetSerialisateurNumeroArticle(IInfoServiceInvocable* ADescription, const QString& AMethode,
                                   const QString& AParametre, TXiClientServeur_* ATable);
void SetSerialisateurArticle(IInfoServiceInvocable* ADescription, const QString& AMethode, const QString& AParametre,
                             TXiClientServeur_* ATable);
// Binds AParametre (an article number) to the table that the value of the
// method's parameter AParametreGenre chooses among ATables (one per kind
// value, nil for none). An unknown method or parameter raises Exception.
void SetSerialisateurNumeroEtGenreArticle(IInfoServiceInvocable* ADescription, const QString& AMethode,
                                          const QString& AParametre, const QString& AParametreGenre,
                                          std::vector<TXiClientServeur_*> ATables);

// Declares the table-bound serialisers under their names (start-up of the library).
void DeclarerMetaInfoSerialisateursTables();

}  // namespace ks
