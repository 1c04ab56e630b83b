// The character entities of HTML: the table of HTML 4.01 (its Latin-1,
// symbol and special sets, 252 entities from "&quot;" to "&euro;"; no
// "&apos;", which is XML's), kept both ways as every TEntitesSgml
// (EntitesCaracteres.h), and the one table the process shares: the HTML
// document reader and the mails written by the server read it.
//
// Threads: a table is filled at its creation and read only afterwards, from
// any thread; the shared one is made once, under a lock, and freed by the
// finalisation pass.
#pragma once

#include "core/objects/ClasseFinalisable.h"
#include "core/text/EntitesCaracteres.h"

namespace ks {

class TEntitesHtml : public TEntitesSgml {
  KS_CLASSE_DECLAREE(TEntitesHtml, TEntitesSgml)
 public:
  // The four of SGML, then the other 248 of HTML 4.01.
  TEntitesHtml();
  // How many entities the table of HTML 4.01 holds.
  static constexpr int cNombreEntites = 252;
};

// The holder of the shared table.
class TEntitesHtmlParDefaut : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TEntitesHtmlParDefaut, TClasseFinalisable)
 public:
  // The shared table, made on first use (never nil until the finalisation).
  static TEntitesHtml* GetEntites();
  static void Finaliser();
};

}  // namespace ks
