/*
 * Feeds the rows of one SQL query to the import engine. A connection string is split into its
 * parts, a Qt connection is opened when the source is built, and the query is then run and walked
 * forward, each row being handed to the mapping by column name. The views keep the connection
 * string and the query, own the source they create, and save both texts in the format's properties
 * with the password enciphered apart. InitialiserListeChamps comes first to learn the columns,
 * then InitialiserSource, then ProchainTupleImport before each ImporterTuple. Connection and query
 * errors leave as EErreurRechercheSQL, framed under a general heading.
 */
#include "importexport/sql/SourceImportSQL.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "core/options/Proprietes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/FormatsImportExport.h"

namespace ks {

KS_CHAINE_RESSOURCE(SourceImportSQL, ErreurConnexion, "Erreur durant la connexion à la base de données.")
KS_CHAINE_RESSOURCE(SourceImportSQL, ErreurRequete, "Erreur renvoyée par la requète SQL.")
KS_CHAINE_RESSOURCE(SourceImportSQL, CleInconnue, "Paramètre de connexion inconnu : %s")
KS_CHAINE_RESSOURCE(SourceImportSQL, CleRepetee, "Paramètre de connexion donné deux fois : %s")
KS_CHAINE_RESSOURCE(SourceImportSQL, PaireInvalide, "Paramètre de connexion sans valeur (Clé=Valeur attendu).")
KS_CHAINE_RESSOURCE(SourceImportSQL, GuillemetOuvert, "Guillemet non fermé dans la chaîne de connexion.")
KS_CHAINE_RESSOURCE(SourceImportSQL, PiloteInconnu, "Pilote de base de données inconnu : %s (QSQLITE ou QPSQL)")
KS_CHAINE_RESSOURCE(SourceImportSQL, PiloteAbsent, "Pilote de base de données non installé : %s")
KS_CHAINE_RESSOURCE(SourceImportSQL, PortInvalide, "Port de connexion invalide : %s")
KS_CHAINE_RESSOURCE(SourceImportSQL, FichierAbsent, "Base de données introuvable : %s")
KS_CHAINE_RESSOURCE(SourceImportSQL, PlusieursInstructions,
                    "La requête contient plusieurs instructions : une seule est exécutée.")

namespace {

// Property group holding one query per table, under "REQUETES.REQ_" followed by the table's name.
const QString kRequetes = QStringLiteral("REQUETES");
const QString kCadre = QStringLiteral("~~~~~~");

// "<text>" CR LF "~~~~~~" CR LF "<message>" CR LF "~~~~~~".
QString Encadrer(const QString& ATexte, const QString& AMessage) {
  return ATexte + QStringLiteral("\r\n") + kCadre + QStringLiteral("\r\n") + AMessage + QStringLiteral("\r\n") + kCadre;
}

// The pairs of a connection string, one at a time, as written (quotes kept).
struct TLecteurConnexion {
  // A reference, not a copy: the text must outlive the reader.
  const QString& Texte;
  qsizetype Position = 0;

  // Reads up to the next ";" outside quotes into APaire; false at the end.
  bool Suivante(QString& APaire) {
    APaire.clear();
    // A final ";" opens no further pair: "a=1;" gives "a=1", then false. Two in a row give an
    // empty pair, which LireChaineConnexionSQL skips.
    if (Position >= Texte.size()) return false;
    bool guillemets = false;
    while (Position < Texte.size()) {
      const QChar c = Texte[Position++];
      if (c == u'"') guillemets = !guillemets;  // a doubled quote closes and opens again
      // The separator is already consumed, so the next call starts just after it. With
      // Password="a;b" the quotes keep the ";" inside the pair.
      if (c == u';' && !guillemets) return true;
      APaire += c;
    }
    if (guillemets) throw EErreurRechercheSQL(SourceImportSQL_RS_GuillemetOuvert());
    return true;
  }
};

// A value as written: in quotes (a doubled quote inside for one), or bare.
QString ValeurEcrite(const QString& AEcrite) {
  // A bare value is returned untouched, quotes further inside included; only a leading quote
  // starts the quoted form.
  if (!AEcrite.startsWith(u'"')) return AEcrite;
  if (AEcrite.size() < 2 || !AEcrite.endsWith(u'"')) throw EErreurRechercheSQL(SourceImportSQL_RS_GuillemetOuvert());
  QString valeur;
  for (qsizetype i = 1; i + 1 < AEcrite.size(); ++i) {
    if (AEcrite[i] == u'"') {
      // The bound keeps the closing quote from serving as the second half of a doubled one. "a""b"
      // reads as a"b, while "a"" has an inner quote without a partner and is refused.
      if (i + 2 < AEcrite.size() && AEcrite[i + 1] == u'"') ++i;
      else throw EErreurRechercheSQL(SourceImportSQL_RS_GuillemetOuvert());
    }
    valeur += AEcrite[i];
  }
  return valeur;
}

QString Citer(const QString& AValeur) {
  // Inverse of ValeurEcrite. A value stays bare only if reading it back, trimmed, gives the same
  // text; otherwise a;b"c is written "a;b""c".
  if (!AValeur.contains(u';') && !AValeur.contains(u'"') && AValeur.trimmed() == AValeur) return AValeur;
  // Quoted: a ";", a quote or blanks at an end stay in the value.
  QString cite = AValeur;
  cite.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + cite + u'"';
}

// Qt registers connections by name for the whole process, and adding a name already in use
// replaces the earlier connection. The counter gives each source a name of its own.
QAtomicInteger<uint32_t> gNumeroConnexion;

}  // namespace

// Keys may come in any order and case, each at most once, and Driver is required. "driver=qpsql;
// Port=5432" gives Driver "QPSQL" and Port 5432.
TypeConnexionSQL LireChaineConnexionSQL(const QString& AConnexion) {
  TypeConnexionSQL connexion;
  QStringList vues;
  TLecteurConnexion lecteur{AConnexion};
  QString paire;
  while (lecteur.Suivante(paire)) {
    if (paire.trimmed().isEmpty()) continue;
    // The first "=" splits the pair, so "Password=a=b" keeps "a=b" as the value.
    const qsizetype egal = paire.indexOf(u'=');
    // No text of a pair is shown but its key: it may be the password.
    if (egal < 0) throw EErreurRechercheSQL(SourceImportSQL_RS_PaireInvalide());
    const QString cle = paire.left(egal).trimmed();
    // Blanks are trimmed before the quotes are removed: those around the quotes go, those inside
    // stay.
    const QString valeur = ValeurEcrite(paire.mid(egal + 1).trimmed());
    const QString cleMin = cle.toLower();
    if (vues.contains(cleMin)) throw EErreurRechercheSQL(Format(SourceImportSQL_RS_CleRepetee(), cle));
    vues.append(cleMin);
    if (cleMin == QStringLiteral("driver")) {
      // Put in upper case because Connexion compares the name exactly and passes it to Qt as the
      // driver's name.
      connexion.Driver = valeur.toUpper();
      if (connexion.Driver != QStringLiteral("QSQLITE") && connexion.Driver != QStringLiteral("QPSQL"))
        throw EErreurRechercheSQL(Format(SourceImportSQL_RS_PiloteInconnu(), valeur));
    } else if (cleMin == QStringLiteral("database")) {
      connexion.Database = valeur;
    } else if (cleMin == QStringLiteral("host")) {
      connexion.Host = valeur;
    } else if (cleMin == QStringLiteral("port")) {
      bool ok = false;
      const int32_t port = valeur.toInt(&ok);
      // An empty or non-numeric value fails the conversion; 0 and 65536 fall outside the range.
      if (!ok || port <= 0 || port > 65535) throw EErreurRechercheSQL(Format(SourceImportSQL_RS_PortInvalide(), valeur));
      connexion.Port = port;
    } else if (cleMin == QStringLiteral("user")) {
      connexion.User = valeur;
    } else if (cleMin == QStringLiteral("password")) {
      connexion.Password = valeur;
    } else {
      throw EErreurRechercheSQL(Format(SourceImportSQL_RS_CleInconnue(), cle));
    }
  }
  // Reached when no Driver key was given, an empty string included. An empty "Driver=" is already
  // refused in the loop.
  if (connexion.Driver.isEmpty()) throw EErreurRechercheSQL(Format(SourceImportSQL_RS_PiloteInconnu(), QString()));
  return connexion;
}

// Writes the parts in a fixed order and leaves out the empty ones, so a string read and written
// again may change its layout but not its values. Without AAvecMotDePasse the password is dropped,
// which is what goes into the saved CONNEXION property.
QString EcrireChaineConnexionSQL(const TypeConnexionSQL& AConnexion, bool AAvecMotDePasse) {
  QStringList paires;
  auto ajouter = [&](const char* ACle, const QString& AValeur) {
    if (!AValeur.isEmpty()) paires.append(QString::fromLatin1(ACle) + u'=' + Citer(AValeur));
  };
  ajouter("Driver", AConnexion.Driver);
  ajouter("Host", AConnexion.Host);
  if (AConnexion.Port > 0) ajouter("Port", QString::number(AConnexion.Port));
  ajouter("Database", AConnexion.Database);
  ajouter("User", AConnexion.User);
  if (AAvecMotDePasse) ajouter("Password", AConnexion.Password);
  return paires.join(u';');
}

// Scans for anything after a ";" other than blanks, comments or more ";". "SELECT 1; -- fin"
// passes and "SELECT 1; SELECT 2" does not; an unclosed quote or block comment also gives false.
// An empty query passes here and is left to the driver.
bool RequeteSQLUnique(const QString& ARequete) {
  const qsizetype n = ARequete.size();
  bool apresPointVirgule = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ARequete[i];
    if (c.isSpace()) continue;
    if (c == u'-' && i + 1 < n && ARequete[i + 1] == u'-') {
      while (i < n && ARequete[i] != u'\n') ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && ARequete[i + 1] == u'*') {
      // PostgreSQL nests block comments.
      int32_t profondeur = 1;
      i += 2;
      while (i < n && profondeur > 0) {
        if (ARequete[i] == u'/' && i + 1 < n && ARequete[i + 1] == u'*') {
          ++profondeur;
          i += 2;
        } else if (ARequete[i] == u'*' && i + 1 < n && ARequete[i + 1] == u'/') {
          --profondeur;
          i += 2;
        } else {
          ++i;
        }
      }
      if (profondeur > 0) return false;
      // The inner loop stops one past the comment; stepping back lets the for loop's own increment
      // land on that character.
      --i;
      continue;
    }
    // Placed after the blank and comment branches, which may follow a ";", and before the quote
    // branches, so that a quoted word after a ";" counts as a second statement.
    if (apresPointVirgule && c != u';') return false;
    if (c == u';') {
      apresPointVirgule = true;
      continue;
    }
    // Quoted text is skipped whole, so the ";" in SELECT ';' separates nothing.
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      // A quote ends at its match; doubled, it stays inside ('' and "").
      const QChar fin = c == u'[' ? QChar(u']') : c;
      ++i;
      while (true) {
        if (i >= n) return false;
        if (ARequete[i] == fin) {
          // In 'L''amphi' the first inner quote is followed by its twin and both are passed over.
          // Brackets have no such doubling here: the first "]" closes.
          if (fin != u']' && i + 1 < n && ARequete[i + 1] == fin) {
            i += 2;
            continue;
          }
          break;
        }
        if (c == u'\'' && ARequete[i] == u'\\' && i + 1 < n) ++i;  // E'...\'...' keeps the quote inside
        ++i;
      }
      continue;
    }
    if (c == u'$') {
      // A dollar quote $tag$ ... $tag$ (a tag of letters, digits and "_").
      qsizetype j = i + 1;
      while (j < n && (ARequete[j].isLetterOrNumber() || ARequete[j] == u'_')) ++j;
      // A "$" with no second "$" after its tag, as in the parameter $1, is ordinary text and the
      // scan goes on.
      if (j < n && ARequete[j] == u'$') {
        const QString balise = ARequete.mid(i, j - i + 1);
        const qsizetype fin = ARequete.indexOf(balise, j + 1);
        if (fin < 0) return false;
        // Left on the last character of the closing tag. In $f$;$f$ the closing tag is found at 4,
        // so i becomes 4 + 3 - 1 = 6.
        i = fin + balise.size() - 1;
        continue;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// TSourceImportSQL

TSourceImportSQL::TSourceImportSQL(const QString& AConnectionString, const TOptionsFormatImportExport& AOptions,
                                   const QString& ARequeteSQL)
    : TSourceImportAvecSelection(AOptions), FRequeteSQL(ARequeteSQL) {
  // Parsing errors are thrown again under the connection heading, so they have the same layout as
  // those raised by Connexion.
  try {
    FConnexion = LireChaineConnexionSQL(AConnectionString);
  } catch (const EErreurRechercheSQL& e) {
    throw EErreurRechercheSQL(Encadrer(SourceImportSQL_RS_ErreurConnexion(), e.Message()));
  }
  Connexion();
}

TSourceImportSQL::~TSourceImportSQL() {
  // The query goes before its connection: Qt expects no query to be using a connection when it is
  // removed.
  FermerRequete();
  FQuery.reset();
  if (!FNomConnexion.isEmpty()) {
    {
      // The block ends this handle's life before removeDatabase, which would otherwise find the
      // connection still in use.
      QSqlDatabase base = QSqlDatabase::database(FNomConnexion, false);
      if (base.isOpen()) base.close();
    }
    QSqlDatabase::removeDatabase(FNomConnexion);
  }
  // Kept until now because SansMotDePasse needs the password to mask it in any later error.
  EffacerTexteClair(FConnexion.Password);
}

QString TSourceImportSQL::SansMotDePasse(QString AMessage) const {
  // The size test matters: with an empty search text, QString::replace would insert the stars
  // around every character of the message.
  if (FConnexion.Password.size() >= 1) AMessage.replace(FConnexion.Password, QStringLiteral("****"));
  return AMessage;
}

void TSourceImportSQL::Connexion() {
  // Builds the exception and leaves the throw to the caller, so the errors below share one framing
  // and one masking of the password.
  const auto echec = [this](const QString& AMessage) {
    return EErreurRechercheSQL(Encadrer(SourceImportSQL_RS_ErreurConnexion(), SansMotDePasse(AMessage)));
  };
  if (!QSqlDatabase::isDriverAvailable(FConnexion.Driver))
    throw echec(Format(SourceImportSQL_RS_PiloteAbsent(), FConnexion.Driver));
  // Checked before a connection is registered, so a missing file is reported by its path. It also
  // rules out names that are not files, such as ":memory:".
  if (FConnexion.Driver == QStringLiteral("QSQLITE") && !QFileInfo(FConnexion.Database).isFile())
    throw echec(Format(SourceImportSQL_RS_FichierAbsent(), FConnexion.Database));
  FNomConnexion = QStringLiteral("ks_import_sql_%1").arg(++gNumeroConnexion);
  QSqlDatabase base = QSqlDatabase::addDatabase(FConnexion.Driver, FNomConnexion);
  base.setDatabaseName(FConnexion.Database);
  if (FConnexion.Driver == QStringLiteral("QSQLITE")) {
    // SQLite opens the file read-only, so a statement that writes is refused by the database
    // itself.
    base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  } else {
    base.setHostName(FConnexion.Host);
    // Without a port the driver uses its own default.
    if (FConnexion.Port > 0) base.setPort(FConnexion.Port);
    base.setUserName(FConnexion.User);
    base.setPassword(FConnexion.Password);
    // A session whose transactions are read-only, and a bounded wait.
    base.setConnectOptions(QStringLiteral("connect_timeout=10;options='-c default_transaction_read_only=on'"));
  }
  if (!base.open()) throw echec(base.lastError().text());
}

void TSourceImportSQL::FermerRequete() {
  if (FQuery && FQuery->isActive()) FQuery->finish();
  // With no current row, Valeur returns empty text and GetEntreeCourante returns nothing until the
  // next successful move.
  FSurLigne = false;
}

// Runs the query from the start, whatever was in progress. FQuery is filled only after a
// successful execution, so a failure leaves it null, the state the other methods test for.
void TSourceImportSQL::EffectuerRequete() {
  FermerRequete();
  FQuery.reset();
  if (!RequeteSQLUnique(FRequeteSQL))
    throw EErreurRechercheSQL(Encadrer(SourceImportSQL_RS_ErreurRequete(), SourceImportSQL_RS_PlusieursInstructions()));
  QSqlDatabase base = QSqlDatabase::database(FNomConnexion, false);
  auto requete = std::make_unique<QSqlQuery>(base);
  // Rows can be read only once and in order. Going back to the first row therefore means running
  // the query again, as NombreEnregistrements and ProchainTupleImport do.
  requete->setForwardOnly(true);
  // Prepared, then run: the server takes one statement.
  if (!requete->prepare(FRequeteSQL) || !requete->exec())
    throw EErreurRechercheSQL(Encadrer(SourceImportSQL_RS_ErreurRequete(), SansMotDePasse(requete->lastError().text())));
  FQuery = std::move(requete);
}

int32_t TSourceImportSQL::NombreEnregistrements() {
  if (!FQuery) return 0;
  // Some drivers know the size of a result; SQLite's does not, and a negative size means unknown.
  // Those cases fall through to the walk.
  if (FQuery->driver()->hasFeature(QSqlDriver::QuerySize) && FQuery->size() >= 0) return int32_t(FQuery->size());
  // A walk of the result, then the query again at its start.
  int32_t nombre = 0;
  while (FQuery->next()) ++nombre;
  // The walk has used up the forward-only result, so the query runs a second time to put the
  // cursor back before the first row. The row that was current is lost, so the count belongs
  // before the import and not during it.
  EffectuerRequete();
  return nombre;
}

void TSourceImportSQL::InitialiserListeChamps() {
  ReinitialiserChamps();
  EffectuerRequete();
  // The record describes the columns even when the query returns no row, so an empty table can
  // still be mapped.
  const QSqlRecord enregistrement = FQuery->record();
  for (int i = 0; i < enregistrement.count(); ++i) {
    const QString nom = enregistrement.fieldName(i);
    FChampSource.append(nom);
    AjouterChampSelectionnable(QString(), nom);
  }
}

void TSourceImportSQL::InitialiserSource() {
  FDonneesEnCours = false;
  FCompteur = 0;
  // Reuses the result InitialiserListeChamps left open instead of running the query twice.
  if (!FQuery) EffectuerRequete();
  // Counting is done only for a progress display, since it may cost a full walk and another
  // execution.
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(std::max(NombreEnregistrements(), 0)));
    FProgression->SetValeur(0);
  }
}

// Moves to the next row, the first call after InitialiserSource starting the pass. FCompteur is
// the rank of the row asked for and FNombreLignes the limit, -1 for none. With a limit of 2, ranks
// 1 and 2 advance and return true if rows exist; rank 3 returns false.
bool TSourceImportSQL::ProchainTupleImport() {
  if (!FQuery) return false;
  if (!FDonneesEnCours) {
    // The cursor starts again at the first row.
    if (FSurLigne || !FQuery->isActive() || FQuery->at() != QSql::BeforeFirstRow) EffectuerRequete();
    FDonneesEnCours = true;
    FCompteur = 1;
    if (FNombreLignes == 0) return false;
    FSurLigne = FQuery->next();
  } else {
    ++FCompteur;
    // Past the limit the cursor does not move, so GetEntreeCourante still gives the last row
    // imported.
    if (FNombreLignes == -1 || FNombreLignes >= FCompteur) FSurLigne = FQuery->next();
  }
  if (FNombreLignes != -1 && FNombreLignes < FCompteur) return false;
  return FSurLigne;
}

QString TSourceImportSQL::Valeur(const QString& AColonne) const {
  // No current row, a NULL and a column the query does not return all come out as empty text; the
  // mapping cannot tell them apart.
  if (!FQuery || !FSurLigne) return QString();
  const QVariant valeur = FQuery->value(AColonne);
  return valeur.isNull() ? QString() : valeur.toString();
}

void TSourceImportSQL::ImporterTuple(TCorrespondanceImport& ACorresp) {
  // Walks the mapping's columns, not the query's: extra columns in the query are ignored, and each
  // mapped column is notified even when its value is empty.
  for (int32_t i = 0; i < ACorresp.NbChampsSources(); ++i) {
    const QString colonne = ACorresp.GetChampSource(i);
    ACorresp.NotifierDonneeImport(colonne, GetOptionsFormat(), Valeur(colonne));
  }
  if (FProgression) FProgression->SetValeur(uint32_t(std::max(FCompteur, 0)));
}

std::optional<QStringList> TSourceImportSQL::GetEntreeCourante() {
  // No value means there is no current row, which differs from a row of empty texts. Otherwise the
  // values follow the order of the query's columns.
  if (!FSurLigne) return std::nullopt;
  QStringList valeurs;
  for (const QString& colonne : FChampSource) valeurs.append(Valeur(colonne));
  return valeurs;
}

// ---------------------------------------------------------------------------
// TViewSourceImportSQL

TViewSourceImportSQL::TViewSourceImportSQL() = default;

TViewSourceImportSQL::~TViewSourceImportSQL() {
  LibererSource();
  EffacerTexteClair(FConnectionString);
}

// Null when no source is attached or when the attached one is not an SQL source.
TSourceImportSQL* TViewSourceImportSQL::SourceSQL() const { return dynamic_cast<TSourceImportSQL*>(FSource); }

TSourceImportSQL& TViewSourceImportSQL::CreerSource(const TOptionsFormatImportExport& AOptions) {
  // Built before the old source is released: if connecting throws, the view keeps its previous
  // source. Two connections may thus exist for a moment. The returned reference lasts until the
  // next CreerSource or LibererSource.
  auto source = std::make_unique<TSourceImportSQL>(FConnectionString, AOptions, FRequeteSQL);
  LibererSource();
  FSourcePossedee = std::move(source);
  FSource = FSourcePossedee.get();
  return *FSourcePossedee;
}

void TViewSourceImportSQL::LibererSource() {
  // Clears the shared pointer only if it designates the owned source, and before that source is
  // destroyed. A second call has no effect.
  if (FSource == FSourcePossedee.get()) FSource = nullptr;
  FSourcePossedee.reset();
}

// ---------------------------------------------------------------------------
// TViewImportSimulationSQL

TViewImportSimulationSQL::TViewImportSimulationSQL()
    : TViewImportSimulationSQL(std::make_unique<TOptionsFormatImportExport>()) {}

TViewImportSimulationSQL::TViewImportSimulationSQL(std::unique_ptr<TOptionsFormatImportExport> AOptions)
    : TViewImportSimulation(TypeSourceImport::tsiSQL) {
  FViewSource = std::make_unique<TViewSourceImportSQL>();
  FOptionsFormat = std::move(AOptions);
}

void TViewImportSimulationSQL::LireOptions(const TProprietes& AProprietes) {
  TViewImportSimulation::LireOptions(AProprietes);
  TViewSourceImportSQL& vue = ViewSourceSQL();
  QString connexion = AProprietes.Get(QStringLiteral("CONNEXION"), QString());
  // Without PWD the string is used as saved. With it, the deciphered password replaces any
  // password in the string.
  if (AProprietes.ProprieteExiste(QStringLiteral("PWD"))) {
    // The password kept apart, enciphered, joins the string in memory.
    TypeMotDePasseChiffre chiffre;
    // A PWD that is not valid hexadecimal does not stop the loading: a default-constructed cipher
    // takes its place.
    try {
      chiffre.DepuisChaineHexa(AProprietes.Get(QStringLiteral("PWD"), QString()));
    } catch (const EConvertError&) {
      chiffre = TypeMotDePasseChiffre();
    }
    QString motDePasse = chiffre.GetValeurEnClair();
    try {
      TypeConnexionSQL parties = LireChaineConnexionSQL(connexion);
      parties.Password = motDePasse;
      // Rewriting the string from its parts quotes the password when needed; simply appending it
      // would let a ";" inside it cut the pair.
      connexion = EcrireChaineConnexionSQL(parties, true);
      EffacerTexteClair(parties.Password);
    } catch (const EErreurRechercheSQL&) {
      // An unreadable string stays as it is: the connection will say why.
    }
    EffacerTexteClair(motDePasse);
  }
  // The previous string may hold a password, so it is cleared before being replaced.
  EffacerTexteClair(vue.FConnectionString);
  vue.FConnectionString = connexion;
  if (FOptionsFormat) FOptionsFormat->LireOptions(const_cast<TProprietes&>(AProprietes));
}

void TViewImportSimulationSQL::EcrireOptions(TProprietes& AProprietes) const {
  const TViewSourceImportSQL& vue = ViewSourceSQL();
  QString connexion = vue.FConnectionString;
  // Removed first, so that properties saved earlier with a password do not keep it once the string
  // has none.
  AProprietes.Supprimer(QStringLiteral("PWD"), false);
  try {
    TypeConnexionSQL parties = LireChaineConnexionSQL(vue.FConnectionString);
    // "Driver=QPSQL;User=ks;Password=x" is saved as CONNEXION "Driver=QPSQL;User=ks", with x
    // enciphered under PWD.
    connexion = EcrireChaineConnexionSQL(parties, false);
    if (!parties.Password.isEmpty()) {
      TypeMotDePasseChiffre chiffre;
      chiffre.SetValeurEnClair(parties.Password);
      AProprietes.Affecter(QStringLiteral("PWD"), TypeValeurProp(chiffre.EnChaineHexa()));
    }
    EffacerTexteClair(parties.Password);
  } catch (const EErreurRechercheSQL&) {
    // A string that does not read is kept as typed, so that nothing is lost;
    // it cannot connect either.
  }
  AProprietes.Affecter(QStringLiteral("CONNEXION"), TypeValeurProp(connexion));
  if (FOptionsFormat) FOptionsFormat->EcrireOptions(AProprietes);
  TViewImportSimulation::EcrireOptions(AProprietes);
}

void TViewImportSimulationSQL::LireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) {
  TViewImportSimulation::LireOptionsTable(AProprietes, ANomTable);
  TViewSourceImportSQL& vue = ViewSourceSQL();
  if (!AProprietes.ProprieteExiste(kRequetes)) AProprietes.Affecter(kRequetes, std::make_unique<TProprietes>());
  vue.FRequeteSQL = AProprietes.Get(kRequetes + QStringLiteral(".REQ_") + ANomTable, QString());

  TSourceImportSQL* source = vue.SourceSQL();
  TypeValeurProp groupe;
  // Without a live source only the query is read. This is the case in an automatic run, where the
  // format is loaded before CreerSource.
  if (!source || !AProprietes.TrouverValeur(ANomTable, groupe) || groupe.TypeProp != TypeTypeProp::tvProprietes)
    return;
  // Collected in the order of the source's columns, not that of the saved group. Saved names the
  // query no longer returns drop out, and names differing only by case count once.
  QStringList choisis;
  for (const TypeChampSelection& champ : source->TousChampsSource())
    if (groupe.VProprietes->ProprieteExiste(champ.Champs) && !choisis.contains(champ.Champs, Qt::CaseInsensitive))
      choisis.append(champ.Champs);
  // If no saved column remains, the first one is selected, so the selection is empty only when the
  // query has no column.
  if (choisis.isEmpty() && !source->TousChampsSource().empty()) choisis.append(source->TousChampsSource().front().Champs);
  source->SetListeChamps(choisis);
}

void TViewImportSimulationSQL::EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) const {
  // The group is created once and then shared, so writing one table's query leaves those of the
  // other tables in place.
  if (!AProprietes.ProprieteExiste(kRequetes)) AProprietes.Affecter(kRequetes, std::make_unique<TProprietes>());
  AProprietes.Affecter(kRequetes + QStringLiteral(".REQ_") + ANomTable, TypeValeurProp(ViewSourceSQL().FRequeteSQL));
  TViewImportSimulation::EcrireOptionsTable(AProprietes, ANomTable);
}

// Differs from its base class only in the options object, which CreerSource later receives through
// OptionsFormat.
TViewImportSimulationSQLKS::TViewImportSimulationSQLKS()
    : TViewImportSimulationSQL(std::make_unique<TOptionsFormatImportKS>()) {}

KS_CLASSE_DEFINIE(EErreurRechercheSQL)
KS_CLASSE_DEFINIE(TSourceImportSQL)
KS_CLASSE_DEFINIE(TViewSourceImportSQL)
KS_CLASSE_DEFINIE(TViewImportSimulationSQL)
KS_CLASSE_DEFINIE(TViewImportSimulationSQLKS)

}  // namespace ks
