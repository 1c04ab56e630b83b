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

#include "model/stockage/InstanciateursTablesKS.h"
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
KS_TYPE_RECORD_DECLAREE(TypeNetCursus)

struct TypeNetModule {
  uint32_t Ident = 0;
  QString Libelle;
  QString Code;
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModule)

struct TypeNetRelationCursusModule {
  uint32_t Ident = 0;
  uint32_t IdentCursus = 0;
  uint32_t IdentModule = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCursusModule)

struct TypeNetMatiereCursus {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  uint8_t GenreApport = 0;  // the ordinal of a TypeGenreApport
  uint32_t IdentElement = 0;
  uint32_t IdentLibelleMatiereCursus = 0;
  uint8_t Nature = 0;  // the ordinal of a TypeNatureApport
};
KS_TYPE_RECORD_DECLAREE(TypeNetMatiereCursus)

struct TypeNetMatiereCursusAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  uint8_t GenreApport = 0;
  uint32_t IdentElement = 0;
  uint32_t IdentLibelleMatiereCursus = 0;
  uint8_t Nature = 0;
  double ECTS = 0;  // dropped
};
KS_TYPE_RECORD_DECLAREE(TypeNetMatiereCursusAvant12_0_0)

struct TypeNetLibelleMatiereCursus {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLibelleMatiereCursus)

// Files below 12.0.0.0 (four numbers).
struct TypeNetLibelleMatiereCursusAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
  double ECTS = 0;  // dropped
};
KS_TYPE_RECORD_DECLAREE(TypeNetLibelleMatiereCursusAvant12_0_0)

// Both layouts; QuotiteMatiere in minutes from 11.0.0, in hundredths of an hour before.
struct TypeNetApportCursus {
  uint32_t Ident = 0;
  uint32_t IdentMatiereCursus = 0;
  uint32_t IdentType = 0;
  int32_t QuotiteMatiere = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetApportCursus)

struct TypeNetPersonnalisationCursus {
  uint32_t Ident = 0;
  uint32_t IdentRessourceCursus = 0;
  uint32_t IdentApportCursus = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPersonnalisationCursus)

using TNetXiKSTypeCursus = TNetXiKSType<TypeCursus, TypeNetCursus>;

class TNetCursus : public TNetXiKSColonnes<TNetCursus, TypeCursus, TypeNetCursus> {
  KS_NET_COLONNES(TNetCursus, TypeCursus, TypeNetCursus)
};

using TNetXiKSTypeModule = TNetXiKSType<TypeModule, TypeNetModule>;

class TNetModule : public TNetXiKSColonnes<TNetModule, TypeModule, TypeNetModule> {
  KS_NET_COLONNES(TNetModule, TypeModule, TypeNetModule)
};

using TNetXiKSTypeRelationCursusModule = TNetXiKSType<TypeRelationCursusModule, TypeNetRelationCursusModule>;

class TNetRelationCursusModule : public TNetXiKSColonnes<TNetRelationCursusModule, TypeRelationCursusModule, TypeNetRelationCursusModule> {
  KS_NET_COLONNES(TNetRelationCursusModule, TypeRelationCursusModule, TypeNetRelationCursusModule)
};

using TNetXiKSTypeMatiereCursus = TNetXiKSType<TypeMatiereCursus, TypeNetMatiereCursus>;

class TNetMatiereCursus : public TNetXiKSColonnes<TNetMatiereCursus, TypeMatiereCursus, TypeNetMatiereCursus> {
  KS_NET_COLONNES(TNetMatiereCursus, TypeMatiereCursus, TypeNetMatiereCursus)
};

using TNetXiKSTypeLibelleMatiereCursus = TNetXiKSType<TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursus>;

class TNetLibelleMatiereCursus : public TNetXiKSColonnes<TNetLibelleMatiereCursus, TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursus> {
  KS_NET_COLONNES(TNetLibelleMatiereCursus, TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursus)
};

using TNetXiKSTypeApportCursus = TNetXiKSType<TypeApportCursus, TypeNetApportCursus>;

class TNetApportCursus : public TNetXiKSColonnes<TNetApportCursus, TypeApportCursus, TypeNetApportCursus> {
  KS_NET_COLONNES(TNetApportCursus, TypeApportCursus, TypeNetApportCursus)
};

using TNetXiKSTypePersonnalisationCursus = TNetXiKSType<TypePersonnalisationCursus, TypeNetPersonnalisationCursus>;

class TNetPersonnalisationCursus : public TNetXiKSColonnes<TNetPersonnalisationCursus, TypePersonnalisationCursus, TypeNetPersonnalisationCursus> {
  KS_NET_COLONNES(TNetPersonnalisationCursus, TypePersonnalisationCursus, TypeNetPersonnalisationCursus)
};

// Differs in its ECTS, dropped.
class TNetMatiereCursusAvant12_0_0 : public TNetXiKSAncien<TNetMatiereCursusAvant12_0_0, TNetMatiereCursus, TypeNetMatiereCursusAvant12_0_0> {
  KS_NET_ANCIEN(TNetMatiereCursusAvant12_0_0, TNetMatiereCursus, TypeNetMatiereCursusAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("ECTS")}; }
};

// Differs in its ECTS, dropped.
class TNetLibelleMatiereCursusAvant12_0_0 : public TNetXiKSAncien<TNetLibelleMatiereCursusAvant12_0_0, TNetLibelleMatiereCursus, TypeNetLibelleMatiereCursusAvant12_0_0> {
  KS_NET_ANCIEN(TNetLibelleMatiereCursusAvant12_0_0, TNetLibelleMatiereCursus, TypeNetLibelleMatiereCursusAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("ECTS")}; }
};

// The same record, its quota in hundredths of an hour (read in minutes).
class TNetApportCursusAvant11_0_0 : public TNetXiKSAncien<TNetApportCursusAvant11_0_0, TNetApportCursus, TypeNetApportCursus> {
  KS_NET_ANCIEN(TNetApportCursusAvant11_0_0, TNetApportCursus, TypeNetApportCursus)
  static QStringList ChampsDifferents() { return {QStringLiteral("QuotiteMatiere")}; }
  static QStringList ChampsCompletes() { return {QStringLiteral("QuotiteMatiere")}; }
  void Completer(const TypeNetApportCursus& AAncien, TypeNetApportCursus& ACourant, Ptr<IResultat>&);
};

}  // namespace ks
