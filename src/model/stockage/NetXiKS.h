// The frame every stored table of the planning follows.
//
//  - TNetXiKS: the planning's descriptor base, on the transactional stored
//    table; it reaches the planning base (TBaseXiKS) and declares the table's
//    SQL export (IGestionStructure: none by default).
//  - TNetXiKSType<TypeX,TypeNetX>: binds the row record TypeX of the
//    in-memory table to the stored record TypeNetX; its record serialiser is
//    TypeNetX's stored form (EnregistrementStocke.h); reading calls
//    ConvertirLecture, writing clears the stored record (texts and arrays
//    emptied, the rest zeroed) and calls ConvertirEcriture.
//  - TNetXiKSTypeAncien<TypeX,TypeNetXAvant>: an older stored layout, read
//    only (LectureSeule); asking it to write is a programming error
//    (std::logic_error): a file in it is converted as it is read, a peer's
//    stream in it is refused whole.
//  - TActionPostLectureArticleKS, TGestionnaireArticlesInitiauxKS: the
//    post-read actions and initial-rows managers of the planning's tables,
//    which keep the planning base.
//
// A table X then declares: its stored record TypeNetX (and each older one
// TypeNetXAvantA_B_C), its descriptor TNetX (and TNetXAvantA_B_C), and its
// instanciator (declared in InstanciateursTablesKS.h, registering through
// InstanciateurTableKS.h); NetTableKS_Civilite.h is the
// example every table copies.
//
// Threads: the main thread. Ownership: descriptors belong to their base's
// data items; post-read actions to their descriptor; managers to the base.
#pragma once

#include <QHash>
#include <QStringList>
#include <atomic>
#include <stdexcept>

#include "database/netbase/NetBaseTrans.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/sql/StructureSQL.h"
#include "model/stockage/EnregistrementStocke.h"

namespace ks {

class TBaseXiKS;
class TLectureAncienneStockee;
struct TLigneTableKS;

// The SQL export of a stored table.
struct IGestionStructure : virtual IInterface {
  KS_INTERFACE(IGestionStructure, "{6C7D4E1A-2B9F-4A53-8E06-1F4B7C9D2E35}")
  // Names the SQL table ("KAL_" + the table's name), adds its columns in
  // order, its primary key and indexes; false: the table is not exported.
  virtual bool DeclarerStructureSQL(TStructureTable& AStructure) = 0;
  // Sets each column's value, found by name, from one stored record.
  virtual void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) = 0;

 protected:
  ~IGestionStructure() = default;
};

// The foreign keys of a table's SQL export, added once every table's
// structure exists (AStructures: by the in-memory table's class name).
struct IGestionStructureClesEtrangeres : virtual IInterface {
  KS_INTERFACE(IGestionStructureClesEtrangeres, "{0E5A91C7-64D2-4F8B-B3A1-7D29C6E40F58}")
  virtual void DeclarerClesEtrangeres(TStructureTable& AStructure,
                                      const QHash<QString, TStructureTable*>& AStructures) = 0;

 protected:
  ~IGestionStructureClesEtrangeres() = default;
};

class TNetXiKS : public TNetXiTrans, public virtual IGestionStructure {
  KS_CLASSE_DECLAREE(TNetXiKS, TNetXiTrans)
  KS_INTERFACES(IGestionStructure)
 public:
  using TNetXiTrans::TNetXiTrans;

  // The planning base (nil for a base of another kind).
  TBaseXiKS* BaseXiKS() const;
  // No SQL export by default.
  bool DeclarerStructureSQL(TStructureTable&) override { return false; }
  void RemplirValeursSQL(TDictionnaireStructureChamp&, const void*) override {}
  // The table being converted, as conversion errors name it (nil: an obsolete table).
  const TObject* TableConvertie() const;
  // The records read or written whole: the stored-record serialiser finds
  // the memory image under the formatter once for the table, not per record.
  void LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  void EcrireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;

 private:
  mutable std::atomic<TBaseXiKS*> FBaseXiKS{nullptr};
  mutable std::atomic<bool> FBaseXiKSConnue{false};
};

template <class TypeX, class TypeNetX>
class TNetXiKSType : public TNetXiKS {
  KS_CLASSE(TNetXiKSType, TNetXiKS)
 public:
  using TNetXiKS::TNetXiKS;
  using TypeRecordStocke = TypeX;
  using TypeEnregistrementStocke = TypeNetX;

  // Stored record to row; a reference goes through IdentEnNumero.
  virtual void ConvertirLecture(const TypeNetX& AEnregistrement, TypeX& ARecord, Ptr<IResultat>& AErreur) = 0;
  // Row (number ANumero) to stored record, already cleared; AMode: the mode flag.
  virtual void ConvertirEcriture(const TypeX& ARecord, uint32_t ANumero, bool AMode, TypeNetX& AEnregistrement,
                                 Ptr<IResultat>& AErreur) = 0;

  Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool) override {
    return SerialisateurEnregistrementStocke<TypeNetX>();
  }
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi) override {
    TypeX vide{};
    ConvertirLecture(*static_cast<const TypeNetX*>(AEnregistrement), ARecord ? *static_cast<TypeX*>(ARecord) : vide,
                     AErreur);
  }
  void ConvertirEnEnregistrement(const void* ARecord, void* AEnregistrement, Ptr<IResultat>& AErreur, uint32_t ANumero,
                                 bool AFlag) override {
    auto& enregistrement = *static_cast<TypeNetX*>(AEnregistrement);
    enregistrement = TypeNetX{};
    ConvertirEcriture(*static_cast<const TypeX*>(ARecord), ANumero, AFlag, enregistrement, AErreur);
  }
};

template <class TypeX, class TypeNetXAvant>
class TNetXiKSTypeAncien : public TNetXiKS {
  KS_CLASSE(TNetXiKSTypeAncien, TNetXiKS)
 public:
  using TNetXiKS::TNetXiKS;

  virtual void ConvertirLecture(const TypeNetXAvant& AEnregistrement, TypeX& ARecord, Ptr<IResultat>& AErreur) = 0;

  Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool) override {
    return SerialisateurEnregistrementStocke<TypeNetXAvant>();
  }
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi) override {
    TypeX vide{};
    ConvertirLecture(*static_cast<const TypeNetXAvant*>(AEnregistrement),
                     ARecord ? *static_cast<TypeX*>(ARecord) : vide, AErreur);
  }
  bool LectureSeule() const override { return true; }
  // An older layout is never written: the base is always written in the current one.
  void ConvertirEnEnregistrement(const void*, void*, Ptr<IResultat>&, uint32_t, bool) override {
    throw std::logic_error("an older stored layout is read only");
  }
};

// A current layout declared by its column table (ColonnesStockees.h): D
// gives the table, static const auto& Colonnes(), defined in its unit with
// the explicit instantiation of this template; reading, writing and the
// SQL export go through it. D may declare its own work (hiding these):
// after a read, before a write (which may refuse the row by raising), after
// a write.
template <class D, class X, class N>
class TNetXiKSColonnes : public TNetXiKSType<X, N>, public virtual IGestionStructureClesEtrangeres {
  using TBaseColonnes = TNetXiKSType<X, N>;
  KS_CLASSE(TNetXiKSColonnes, TBaseColonnes)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSType<X, N>::TNetXiKSType;

  void ConvertirLecture(const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const X& ARecord, uint32_t ANumero, bool AMode, N& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;

  void ApresLectureArticle(const N&, X&, Ptr<IResultat>&) {}
  void AvantEcritureArticle(const X&, uint32_t, bool) {}
  void ApresEcritureArticle(const X&, N&, Ptr<IResultat>&) {}
};

// An older layout A of the current descriptor C, read by name
// (ColonnesStockees.h): the fields A shares with the current record are read
// by C's rows; D names the fields of A it reads itself (static QStringList
// ChampsDifferents()) and the current fields it completes from them before
// the rows run (ChampsCompletes(), Completer), and does the rest after them
// (ApresLectureArticle). Read only, as TNetXiKSTypeAncien.
template <class D, class C, class A>
class TNetXiKSAncien : public TNetXiKSTypeAncien<typename C::TypeRecordStocke, A>,
                       public virtual IGestionStructureClesEtrangeres {
  using TBaseAncien = TNetXiKSTypeAncien<typename C::TypeRecordStocke, A>;
  KS_CLASSE(TNetXiKSAncien, TBaseAncien)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeAncien<typename C::TypeRecordStocke, A>::TNetXiKSTypeAncien;

  void ConvertirLecture(const A& AAncien, typename C::TypeRecordStocke& ARecord, Ptr<IResultat>& AErreur) override;
  // Exported as the current layout when D says so (ExporteSQL), else not.
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;

  static constexpr bool ExporteSQL = false;

  static QStringList ChampsDifferents() { return {}; }
  static QStringList ChampsCompletes() { return {}; }
  void Completer(const A&, typename C::TypeEnregistrementStocke&, Ptr<IResultat>&) {}
  void ApresLectureArticle(const A&, const typename C::TypeEnregistrementStocke&, typename C::TypeRecordStocke&,
                    Ptr<IResultat>&) {}

 private:
  // The copy by name and the fields it makes known (ColonnesStockees.h).
  static const TLectureAncienneStockee& Plan();
};

// Opens the declaration of the descriptor D of the row record X stored as N
// on its column table (after it, D's own work, when any):
//   class TNetPays : public TNetXiKSColonnes<TNetPays, TypePays, TypeNetPays> {
//     KS_NET_COLONNES(TNetPays, TypePays, TypeNetPays)
//   };
#define KS_NET_COLONNES(D, X, N)                      \
  using TBaseNetColonnes = ::ks::TNetXiKSColonnes<D, X, N>; \
  KS_CLASSE(D, TBaseNetColonnes)                      \
 public:                                              \
  using TBaseNetColonnes::TBaseNetColonnes;           \
  static const auto& Colonnes();

// Opens the declaration of D, the older layout A of the current descriptor C.
#define KS_NET_ANCIEN(D, C, A)                        \
  using TBaseNetAncien = ::ks::TNetXiKSAncien<D, C, A>; \
  KS_CLASSE(D, TBaseNetAncien)                        \
 public:                                              \
  using TBaseNetAncien::TBaseNetAncien;

// A post-read action of a planning table.
class TActionPostLectureArticleKS : public TActionPostLectureArticle {
  KS_CLASSE_DECLAREE(TActionPostLectureArticleKS, TActionPostLectureArticle)
 public:
  explicit TActionPostLectureArticleKS(TBaseXiKS* ABaseXi);
  TBaseXiKS* BaseXiKS() const { return FBaseXiKS; }

 private:
  TBaseXiKS* FBaseXiKS;
};

// The initial-rows manager of a planning table: a table's manager overrides
// the creation step (ApresArticlesInitiaux, given the rows the table held),
// which creates its rows only when that count is 0.
class TGestionnaireArticlesInitiauxKS : public TGestionnaireArticlesInitiaux {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxKS, TGestionnaireArticlesInitiaux)
 public:
  explicit TGestionnaireArticlesInitiauxKS(TBaseXiKS* ABaseXi) : FBaseXi(ABaseXi) {}
  TBaseXiKS* BaseXiKS() const { return FBaseXi; }

 private:
  TBaseXiKS* FBaseXi;  // not owned: the base owns its managers
};

}  // namespace ks
