// Fuzz target of the SQL source's readers of outside text: any bytes read
// as a connection string (UTF-8) either refused with EErreurRechercheSQL or
// read into parts that write back to a string reading to the same parts;
// and as a query, whose one-statement check ends on every text.
#include "core/testing/Fuzz.h"
#include "importexport/sql/SourceImportSQL.h"

KS_FUZZ(SourceImportSQL) {
  using namespace ks;
  const QString texte = QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(Donnees), qsizetype(Taille)));
  (void)RequeteSQLUnique(texte);
  TypeConnexionSQL parties;
  try {
    parties = LireChaineConnexionSQL(texte);
  } catch (const EErreurRechercheSQL&) {
    return;
  }
  const TypeConnexionSQL relues = LireChaineConnexionSQL(EcrireChaineConnexionSQL(parties, true));
  KS_FUZZ_VERIFIER(relues.Driver == parties.Driver && relues.Database == parties.Database &&
                   relues.Host == parties.Host && relues.Port == parties.Port && relues.User == parties.User &&
                   relues.Password == parties.Password);
}

KS_FUZZ_GRAINES(SourceImportSQL) {
  Graines.append(QByteArray("Driver=QSQLITE;Database=/tmp/a.db"));
  Graines.append(QByteArray("Driver=QPSQL;Host=127.0.0.1;Port=5432;Database=x;User=u;Password=\"a;\"\"b\""));
  Graines.append(QByteArray("SELECT 'a;b' -- ;\n/* ; /* ; */ */ $t$;$t$;"));
}
