// The stored curricula and what hangs on them: the curricula ("CURSUS"),
// the modules ("MODULE", in files from 5.0.0.0) and the modules of a
// curriculum ("RELATIONCURSUSMODULE", from 5.0.0.0); the subjects a
// curriculum or a module brings ("MATIERECURSUS", from 8.0.0.0) and their
// labels ("LIBELLEMATIERECURSUS", from 8.0.0.0), the hours a brought subject
// counts per course typology ("APPORTCURSUS", from 8.0.0.0) and the
// contributions a resource chose in its curriculum ("PERSONNALISATIONCURSUS",
// from 8.0.0.0). No initial rows, no action.
//
//  - Curriculum, module: Ident, Libelle, Code, IdentProprietaire (the owning
//    user copy: lenient reading, optional writing).
//  - Module of a curriculum: Ident, IdentCursus, IdentModule (required).
//  - Brought subject: Ident, IdentMatiere (required), GenreApport (1 byte),
//    IdentElement (a curriculum for ApportCursus, a module for
//    ApportModule: required; 0 for any other genre, without error),
//    IdentLibelleMatiereCursus (optional), Nature (1 byte). Files below
//    12.0.0 add ECTS (Double) at the end, dropped on reading.
//  - Label: Ident, Libelle; files below 12.0.0.0 (four numbers) add ECTS
//    (Double), dropped.
//  - Contribution: Ident, IdentMatiereCursus (required), IdentType (the
//    course typology: lenient both ways), QuotiteMatiere (Integer, minutes;
//    hundredths of an hour in files below 11.0.0, converted on reading).
//  - Personal choice: Ident, IdentRessourceCursus, IdentApportCursus (required).
//  - SQL: "KAL_CURSUS", "KAL_MODULE", "KAL_REL_CURSUSMODULE",
//    "KAL_MatiereCursus" (mixed case; GENREAPPORT "ApportCursus" or
//    "ApportModule", NATUREAPPORT "Obligatoire" or "AuChoix"; no foreign key
//    on IDENTELEMENT), "KAL_LIBELLEMATIERECURSUS" (no index),
//    "KAL_APPORTCURSUS" (APPORT second), "KAL_PersonnalisationCursus".
//
// Threads: the main thread.
#pragma once

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_MatiereCursus.h"

namespace ks {

struct TypeNetCursus {
  uint32_t Ident = 0;
  QString Libelle;
  QString Code;
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD(TypeNetCursus, Ident, Libelle, Code, IdentProprietaire)

struct TypeNetModule {
  uint32_t Ident = 0;
  QString Libelle;
  QString Code;
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD(TypeNetModule, Ident, Libelle, Code, IdentProprietaire)

struct TypeNetRelationCursusModule {
  uint32_t Ident = 0;
  uint32_t IdentCursus = 0;
  uint32_t IdentModule = 0;
};
KS_TYPE_RECORD(TypeNetRelationCursusModule, Ident, IdentCursus, IdentModule)

struct TypeNetMatiereCursus {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  uint8_t GenreApport = 0;  // the ordinal of a TypeGenreApport
  uint32_t IdentElement = 0;
  uint32_t IdentLibelleMatiereCursus = 0;
  uint8_t Nature = 0;  // the ordinal of a TypeNatureApport
};
KS_TYPE_RECORD(TypeNetMatiereCursus, Ident, IdentMatiere, GenreApport, IdentElement, IdentLibelleMatiereCursus, Nature)

struct TypeNetMatiereCursusAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  uint8_t GenreApport = 0;
  uint32_t IdentElement = 0;
  uint32_t IdentLibelleMatiereCursus = 0;
  uint8_t Nature = 0;
  double ECTS = 0;  // dropped
};
KS_TYPE_RECORD(TypeNetMatiereCursusAvant12_0_0, Ident, IdentMatiere, GenreApport, IdentElement,
               IdentLibelleMatiereCursus, Nature, ECTS)

struct TypeNetLibelleMatiereCursus {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD(TypeNetLibelleMatiereCursus, Ident, Libelle)

// Files below 12.0.0.0 (four numbers).
struct TypeNetLibelleMatiereCursusAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
  double ECTS = 0;  // dropped
};
KS_TYPE_RECORD(TypeNetLibelleMatiereCursusAvant12_0_0, Ident, Libelle, ECTS)

// Both layouts; QuotiteMatiere in minutes from 11.0.0, in hundredths of an hour before.
struct TypeNetApportCursus {
  uint32_t Ident = 0;
  uint32_t IdentMatiereCursus = 0;
  uint32_t IdentType = 0;
  int32_t QuotiteMatiere = 0;
};
KS_TYPE_RECORD(TypeNetApportCursus, Ident, IdentMatiereCursus, IdentType, QuotiteMatiere)

struct TypeNetPersonnalisationCursus {
  uint32_t Ident = 0;
  uint32_t IdentRessourceCursus = 0;
  uint32_t IdentApportCursus = 0;
};
KS_TYPE_RECORD(TypeNetPersonnalisationCursus, Ident, IdentRessourceCursus, IdentApportCursus)

using TNetXiKSTypeCursus = TNetXiKSType<TypeCursus, TypeNetCursus>;

class TNetCursus : public TNetXiKSTypeCursus, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetCursus, TNetXiKSTypeCursus)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeCursus::TNetXiKSTypeCursus;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetCursus& AEnregistrement, TypeCursus& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeCursus& ARecord, uint32_t ANumero, bool AMode, TypeNetCursus& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeModule = TNetXiKSType<TypeModule, TypeNetModule>;

class TNetModule : public TNetXiKSTypeModule, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetModule, TNetXiKSTypeModule)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeModule::TNetXiKSTypeModule;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetModule& AEnregistrement, TypeModule& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeModule& ARecord, uint32_t ANumero, bool AMode, TypeNetModule& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeRelationCursusModule = TNetXiKSType<TypeRelationCursusModule, TypeNetRelationCursusModule>;

class TNetRelationCursusModule : public TNetXiKSTypeRelationCursusModule,
                                 public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationCursusModule, TNetXiKSTypeRelationCursusModule)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationCursusModule::TNetXiKSTypeRelationCursusModule;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationCursusModule& AEnregistrement, TypeRelationCursusModule& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationCursusModule& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationCursusModule& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeMatiereCursus = TNetXiKSType<TypeMatiereCursus, TypeNetMatiereCursus>;

class TNetMatiereCursus : public TNetXiKSTypeMatiereCursus, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetMatiereCursus, TNetXiKSTypeMatiereCursus)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeMatiereCursus::TNetXiKSTypeMatiereCursus;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetMatiereCursus& AEnregistrement, TypeMatiereCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeMatiereCursus& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetMatiereCursus& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeLibelleMatiereCursus = TNetXiKSType<TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursus>;

class TNetLibelleMatiereCursus : public TNetXiKSTypeLibelleMatiereCursus,
                                 public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetLibelleMatiereCursus, TNetXiKSTypeLibelleMatiereCursus)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeLibelleMatiereCursus::TNetXiKSTypeLibelleMatiereCursus;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetLibelleMatiereCursus& AEnregistrement, TypeLibelleMatiereCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeLibelleMatiereCursus& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetLibelleMatiereCursus& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeApportCursus = TNetXiKSType<TypeApportCursus, TypeNetApportCursus>;

class TNetApportCursus : public TNetXiKSTypeApportCursus, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetApportCursus, TNetXiKSTypeApportCursus)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeApportCursus::TNetXiKSTypeApportCursus;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetApportCursus& AEnregistrement, TypeApportCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeApportCursus& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetApportCursus& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypePersonnalisationCursus = TNetXiKSType<TypePersonnalisationCursus, TypeNetPersonnalisationCursus>;

class TNetPersonnalisationCursus : public TNetXiKSTypePersonnalisationCursus,
                                   public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetPersonnalisationCursus, TNetXiKSTypePersonnalisationCursus)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypePersonnalisationCursus::TNetXiKSTypePersonnalisationCursus;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetPersonnalisationCursus& AEnregistrement, TypePersonnalisationCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypePersonnalisationCursus& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetPersonnalisationCursus& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeAncienMatiereCursus = TNetXiKSTypeAncien<TypeMatiereCursus, TypeNetMatiereCursusAvant12_0_0>;
using TNetXiKSTypeAncienLibelleMatiereCursus =
    TNetXiKSTypeAncien<TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursusAvant12_0_0>;
using TNetXiKSTypeAncienApportCursus = TNetXiKSTypeAncien<TypeApportCursus, TypeNetApportCursus>;

class TNetMatiereCursusAvant12_0_0 : public TNetXiKSTypeAncienMatiereCursus {
  KS_CLASSE(TNetMatiereCursusAvant12_0_0, TNetXiKSTypeAncienMatiereCursus)
 public:
  using TNetXiKSTypeAncienMatiereCursus::TNetXiKSTypeAncienMatiereCursus;
  void ConvertirLecture(const TypeNetMatiereCursusAvant12_0_0& AEnregistrement, TypeMatiereCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetLibelleMatiereCursusAvant12_0_0 : public TNetXiKSTypeAncienLibelleMatiereCursus {
  KS_CLASSE(TNetLibelleMatiereCursusAvant12_0_0, TNetXiKSTypeAncienLibelleMatiereCursus)
 public:
  using TNetXiKSTypeAncienLibelleMatiereCursus::TNetXiKSTypeAncienLibelleMatiereCursus;
  void ConvertirLecture(const TypeNetLibelleMatiereCursusAvant12_0_0& AEnregistrement,
                        TypeLibelleMatiereCursus& ARecord, Ptr<IResultat>& AErreur) override;
};

class TNetApportCursusAvant11_0_0 : public TNetXiKSTypeAncienApportCursus {
  KS_CLASSE(TNetApportCursusAvant11_0_0, TNetXiKSTypeAncienApportCursus)
 public:
  using TNetXiKSTypeAncienApportCursus::TNetXiKSTypeAncienApportCursus;
  // The current reading, the quota from hundredths of an hour to minutes.
  void ConvertirLecture(const TypeNetApportCursus& AEnregistrement, TypeApportCursus& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TInstanciateursCursus {
 public:
  TInstanciateursCursus() = delete;
  static TNetXi* Cursus(TNetBase* ANetBase);
  static TNetXi* Module(TNetBase* ANetBase);
  static TNetXi* RelationCursusModule(TNetBase* ANetBase);
  static TNetXi* MatiereCursus(TNetBase* ANetBase);
  static TNetXi* LibelleMatiereCursus(TNetBase* ANetBase);
  static TNetXi* ApportCursus(TNetBase* ANetBase);
  static TNetXi* PersonnalisationCursus(TNetBase* ANetBase);
};

}  // namespace ks
