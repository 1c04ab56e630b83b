// The planning's stored tables' instanciators, declared from the one list of
// tables (model/base/ListeTablesKS.def), apart from their units: the stored
// list's unit (InstanciateurTableKS.cpp) takes their addresses with no
// descriptor's header (with them all it took over 3 GB to compile).
//
// The instanciator of the table <Nom> is TInstanciateur<Nom>: its one
// operation Instancier registers the table with a persisted base
// (InstanciateurTableKS.h); its types give what its entry says of the table:
// Table, the in-memory table class (void for a table only older files carry),
// and Anciennes, the older stored layouts' descriptor classes, oldest first.
// Each Instancier is defined in the table's stored unit (NetTableKS_<X>.cpp),
// which includes this header through its own: a table without an entry has
// no instanciator to define.
//
// Threads: the main thread (the base's registration step).
#pragma once

namespace ks {

class TNetBase;
class TNetXi;
struct TLigneTableKS;

// The descriptor classes of a table's older stored layouts, after a first void.
template <class... A>
struct TListeAnciennesKS {};

// The tables' classes and their older layouts' classes.
#define KS_AVANT(Classe, ...) class Classe;
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, ...) \
  class TXi##Nom;                                                              \
  KS_DEPLIER_ANCIENNES Anciennes
#define KS_LIGNE_TABLE_ANCIENNE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, ...) KS_DEPLIER_ANCIENNES Anciennes
#define KS_DEPLIER_ANCIENNES(...) __VA_ARGS__
#include "model/base/ListeTablesKS.def"

// The instanciators.
#define KS_AVANT(Classe, ...) , Classe
#define KS_INSTANCIATEUR_TABLE(Nom, TableEnMemoire, ListeAnciennes)                \
  struct TInstanciateur##Nom {                                                     \
    TInstanciateur##Nom() = delete;                                                \
    using Table = TableEnMemoire;                                                  \
    using Anciennes = TListeAnciennesKS<void KS_DEPLIER_ANCIENNES ListeAnciennes>; \
    static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);    \
  };
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, ...) \
  KS_INSTANCIATEUR_TABLE(Nom, TXi##Nom, Anciennes)
#define KS_LIGNE_TABLE_ANCIENNE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, ...) \
  KS_INSTANCIATEUR_TABLE(Nom, void, Anciennes)
#include "model/base/ListeTablesKS.def"
#undef KS_INSTANCIATEUR_TABLE
#undef KS_DEPLIER_ANCIENNES

}  // namespace ks
