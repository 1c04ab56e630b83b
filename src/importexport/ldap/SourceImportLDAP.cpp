#include "importexport/ldap/SourceImportLDAP.h"

#include <ldap.h>
#include <ldap_schema.h>

#include <QHash>
#include <QSet>

#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(SourceImportLDAP, RechercheInterrompue, "Execution de la recherche interrompue.")
KS_CHAINE_RESSOURCE(SourceImportLDAP, ConnexionImpossible, "Connexion impossible, vérifier les informations saisies.")
KS_CHAINE_RESSOURCE(SourceImportLDAP, Vrai, "VRAI")
KS_CHAINE_RESSOURCE(SourceImportLDAP, Faux, "FAUX")
KS_CHAINE_RESSOURCE(SourceImportLDAP, ChaineOctets, "Chaine d'octets.")
KS_CHAINE_RESSOURCE(SourceImportLDAP, AdresseInvalide, "Adresse de l'annuaire invalide : %s")
KS_CHAINE_RESSOURCE(SourceImportLDAP, FiltreInvalide, "Le filtre %s n'est pas un filtre LDAP valide.")
KS_CHAINE_RESSOURCE(SourceImportLDAP, ErreurAnnuaire, "%s (%s)")

namespace {

// The kinds of value the syntaxes give.
enum class TypeValeurLDAP : uint8_t { Chaine, Booleen, Entier, Octets, Date, Autre };

TypeValeurLDAP GenreDeSyntaxe(const QString& AOid) {
  static const QHash<QString, TypeValeurLDAP> genres = [] {
    QHash<QString, TypeValeurLDAP> g;
    const QString prefixe = QStringLiteral("1.3.6.1.4.1.1466.115.121.1.");
    // Strings: DN, directory, IA5, printable, numeric, OID, telephone and
    // fax numbers, country, postal address, name and optional UID.
    for (int n : {12, 15, 26, 44, 36, 38, 50, 22, 11, 41, 34, 58})
      g.insert(prefixe + QString::number(n), TypeValeurLDAP::Chaine);
    g.insert(prefixe + QStringLiteral("7"), TypeValeurLDAP::Booleen);
    g.insert(prefixe + QStringLiteral("27"), TypeValeurLDAP::Entier);
    g.insert(prefixe + QStringLiteral("24"), TypeValeurLDAP::Date);
    // Octet strings, JPEG, binary, certificates and their lists.
    for (int n : {40, 28, 5, 8, 9, 10, 4, 23}) g.insert(prefixe + QString::number(n), TypeValeurLDAP::Octets);
    return g;
  }();
  return genres.value(AOid, TypeValeurLDAP::Autre);
}

QByteArray Utf8(const QString& ATexte) { return ATexte.toUtf8(); }

QString MessageLDAP(int ACode) { return QString::fromUtf8(ldap_err2string(ACode)); }

[[noreturn]] void LeverErreur(const QString& AContexte, int ACode) {
  throw EErreurRechercheLDAP(Format(SourceImportLDAP_RS_ErreurAnnuaire(), AContexte, MessageLDAP(ACode)));
}

const TOptionsFormatImportExport& OptionsTexte() {
  static const TOptionsFormatImportExport options;
  return options;
}

// The date part of a generalized time ("20240115103000Z"), in the fields'
// short date format; empty when it does not read.
QString DateGeneralisee(const QByteArray& AValeur) {
  if (AValeur.size() < 8) return {};
  bool ok1 = false, ok2 = false, ok3 = false;
  const int annee = AValeur.left(4).toInt(&ok1);
  const int mois = AValeur.mid(4, 2).toInt(&ok2);
  const int jour = AValeur.mid(6, 2).toInt(&ok3);
  if (!ok1 || !ok2 || !ok3 || mois < 1 || mois > 12 || jour < 1 || jour > 31) return {};
  try {
    return DateToStr(EncodeDate(annee, mois, jour), TChampImportExport::FormatSettings());
  } catch (const Exception&) {
    return {};
  }
}

}  // namespace

// The bound connection, its subschema, and the running search.
class TConnexionLDAP {
 public:
  TConnexionLDAP() = default;
  ~TConnexionLDAP() {
    LibererEntree();
    if (FLdap) ldap_unbind_ext_s(FLdap, nullptr, nullptr);
  }
  TConnexionLDAP(const TConnexionLDAP&) = delete;
  TConnexionLDAP& operator=(const TConnexionLDAP&) = delete;

  LDAP* FLdap = nullptr;
  QString FBase;
  int FMsgId = -1;
  LDAPMessage* FEntree = nullptr;  // the message holding the current entry
  bool FTermine = false;
  // Attribute name (lower case) to the kind of its syntax.
  QHash<QString, TypeValeurLDAP> FGenres;
  bool FSchemaLu = false;
  // The subschema's object classes, by lower-case name.
  struct TClasse {
    QString Nom;
    QStringList Sup, Must, May;
  };
  QHash<QString, TClasse> FClasses;

  void LibererEntree() {
    if (FEntree) ldap_msgfree(FEntree);
    FEntree = nullptr;
  }

  void LireSchema();

  // Moves to the next entry of the search; false at its end.
  bool Suivante() {
    LibererEntree();
    while (!FTermine) {
      LDAPMessage* message = nullptr;
      timeval attente{60, 0};
      const int genre = ldap_result(FLdap, FMsgId, LDAP_MSG_ONE, &attente, &message);
      if (genre <= 0) {
        if (message) ldap_msgfree(message);
        int code = LDAP_TIMEOUT;
        if (genre < 0) ldap_get_option(FLdap, LDAP_OPT_RESULT_CODE, &code);
        FTermine = true;
        LeverErreur(SourceImportLDAP_RS_RechercheInterrompue(), code);
      }
      if (genre == LDAP_RES_SEARCH_ENTRY) {
        FEntree = message;
        return true;
      }
      if (genre == LDAP_RES_SEARCH_RESULT) {
        int code = LDAP_SUCCESS;
        ldap_parse_result(FLdap, message, &code, nullptr, nullptr, nullptr, nullptr, 1);
        FTermine = true;
        // The server's size limit ends the search normally.
        if (code == LDAP_SUCCESS || code == LDAP_SIZELIMIT_EXCEEDED) return false;
        LeverErreur(SourceImportLDAP_RS_RechercheInterrompue(), code);
      }
      ldap_msgfree(message);  // a reference or an intermediate answer
    }
    return false;
  }

  // The values of AAttribut in the current entry.
  QList<QByteArray> Valeurs(const QString& AAttribut) const {
    QList<QByteArray> valeurs;
    if (!FEntree) return valeurs;
    LDAPMessage* entree = ldap_first_entry(FLdap, FEntree);
    if (!entree) return valeurs;
    berval** liste = ldap_get_values_len(FLdap, entree, Utf8(AAttribut).constData());
    if (!liste) return valeurs;
    for (berval** v = liste; *v; ++v) valeurs.append(QByteArray((*v)->bv_val, qsizetype((*v)->bv_len)));
    ldap_value_free_len(liste);
    return valeurs;
  }

  void Rechercher(const QString& AFiltre, const char* AAttribut, int ALimite) {
    // Without a named attribute: every user and operational attribute.
    char* attributs[] = {const_cast<char*>(AAttribut ? AAttribut : "*"), AAttribut ? nullptr : const_cast<char*>("+"),
                         nullptr};
    const QByteArray base = Utf8(FBase);
    const QByteArray filtre = Utf8(AFiltre);
    const int code = ldap_search_ext(FLdap, base.constData(), LDAP_SCOPE_SUBTREE, filtre.constData(),
                                     attributs, 0, nullptr, nullptr, nullptr,
                                     ALimite > 0 ? ALimite : 0, &FMsgId);
    if (code == LDAP_FILTER_ERROR)
      throw EErreurRechercheLDAP(Format(SourceImportLDAP_RS_FiltreInvalide(), AFiltre));
    if (code != LDAP_SUCCESS) LeverErreur(SourceImportLDAP_RS_RechercheInterrompue(), code);
    FTermine = false;
  }
};

void TConnexionLDAP::LireSchema() {
  if (FSchemaLu) return;
  FSchemaLu = true;
  // The subschema subentry the root DSE names.
  char* attributsRacine[] = {const_cast<char*>("subschemaSubentry"), nullptr};
  LDAPMessage* reponse = nullptr;
  timeval attente{30, 0};
  QByteArray sousSchema = "cn=Subschema";
  if (ldap_search_ext_s(FLdap, "", LDAP_SCOPE_BASE, "(objectClass=*)", attributsRacine, 0, nullptr, nullptr,
                        &attente, 1, &reponse) == LDAP_SUCCESS) {
    if (LDAPMessage* e = ldap_first_entry(FLdap, reponse)) {
      if (berval** v = ldap_get_values_len(FLdap, e, "subschemaSubentry")) {
        if (v[0]) sousSchema = QByteArray(v[0]->bv_val, qsizetype(v[0]->bv_len));
        ldap_value_free_len(v);
      }
    }
  }
  if (reponse) ldap_msgfree(reponse);
  reponse = nullptr;
  char* attributs[] = {const_cast<char*>("attributeTypes"), const_cast<char*>("objectClasses"), nullptr};
  const int code = ldap_search_ext_s(FLdap, sousSchema.constData(), LDAP_SCOPE_BASE, "(objectClass=subschema)",
                                     attributs, 0, nullptr, nullptr, &attente, 1, &reponse);
  if (code != LDAP_SUCCESS) {
    if (reponse) ldap_msgfree(reponse);
    LeverErreur(SourceImportLDAP_RS_RechercheInterrompue(), code);
  }
  LDAPMessage* entree = ldap_first_entry(FLdap, reponse);
  QHash<QString, QString> syntaxes, superieurs;
  if (entree) {
    if (berval** types = ldap_get_values_len(FLdap, entree, "attributeTypes")) {
      for (berval** v = types; *v; ++v) {
        const std::string texte((*v)->bv_val, (*v)->bv_len);
        int erreur = 0;
        const char* fin = nullptr;
        LDAPAttributeType* type = ldap_str2attributetype(texte.c_str(), &erreur, &fin, LDAP_SCHEMA_ALLOW_ALL);
        if (!type) continue;
        for (char** nom = type->at_names; nom && *nom; ++nom) {
          const QString cle = QString::fromUtf8(*nom).toLower();
          if (type->at_syntax_oid) syntaxes.insert(cle, QString::fromUtf8(type->at_syntax_oid));
          if (type->at_sup_oid) superieurs.insert(cle, QString::fromUtf8(type->at_sup_oid).toLower());
        }
        ldap_attributetype_free(type);
      }
      ldap_value_free_len(types);
    }
    if (berval** classes = ldap_get_values_len(FLdap, entree, "objectClasses")) {
      auto liste = [](char** ANoms) {
        QStringList l;
        for (char** n = ANoms; n && *n; ++n) l.append(QString::fromUtf8(*n));
        return l;
      };
      for (berval** v = classes; *v; ++v) {
        const std::string texte((*v)->bv_val, (*v)->bv_len);
        int erreur = 0;
        const char* fin = nullptr;
        LDAPObjectClass* classe = ldap_str2objectclass(texte.c_str(), &erreur, &fin, LDAP_SCHEMA_ALLOW_ALL);
        if (!classe) continue;
        TClasse c{{}, liste(classe->oc_sup_oids), liste(classe->oc_at_oids_must), liste(classe->oc_at_oids_may)};
        for (char** nom = classe->oc_names; nom && *nom; ++nom) {
          c.Nom = QString::fromUtf8(*nom);
          FClasses.insert(c.Nom.toLower(), c);
        }
        ldap_objectclass_free(classe);
      }
      ldap_value_free_len(classes);
    }
  }
  ldap_msgfree(reponse);
  // An attribute without syntax takes its superior's.
  for (auto it = superieurs.cbegin(); it != superieurs.cend(); ++it) {
    QString nom = it.key();
    int profondeur = 0;
    while (!syntaxes.contains(nom) && superieurs.contains(nom) && ++profondeur < 16) nom = superieurs.value(nom);
    if (syntaxes.contains(nom)) syntaxes.insert(it.key(), syntaxes.value(nom));
  }
  for (auto it = syntaxes.cbegin(); it != syntaxes.cend(); ++it) {
    // "1.3.6.1.4.1.1466.115.121.1.15{32768}": the length bound is no part of the syntax.
    QString oid = it.value();
    const qsizetype accolade = oid.indexOf(u'{');
    if (accolade >= 0) oid.truncate(accolade);
    FGenres.insert(it.key(), GenreDeSyntaxe(oid));
  }
}

// ---------------------------------------------------------------------------
// TSourceImportLDAP

TSourceImportLDAP::TSourceImportLDAP(const QString& ALogin, const QString& AFiltreRequete, const QString& ARacine,
                                     const QString& AURL, const QString& APassword)
    : TSourceImportAvecSelection(OptionsTexte()),
      FURL(AURL),
      FRacine(ARacine),
      FLogin(ALogin),
      FPassword(APassword),
      FObjetRequete(AURL + ARacine),
      FFiltreRequete(AFiltreRequete) {}

TSourceImportLDAP::~TSourceImportLDAP() { EffacerTexteClair(FPassword); }

QString TSourceImportLDAP::FiltreSource(const QString& AFiltreUtilisateur) {
  const QString classes = QStringLiteral("(objectclass=*)");
  const QString filtre = AFiltreUtilisateur.trimmed();
  if (filtre.isEmpty()) return classes;
  if (filtre.startsWith(u'(')) return QStringLiteral("(&") + classes + filtre + u')';
  return QStringLiteral("(&") + classes + u'(' + filtre + QStringLiteral("))");
}

QString TSourceImportLDAP::EchapperValeurFiltre(const QString& AValeur) {
  QByteArray octets = Utf8(AValeur);
  berval entree{ber_len_t(octets.size()), octets.data()};
  berval sortie{0, nullptr};
  if (ldap_bv2escaped_filter_value(&entree, &sortie) != 0) return {};
  const QString echappe = QString::fromUtf8(sortie.bv_val, qsizetype(sortie.bv_len));
  ber_memfree(sortie.bv_val);
  return echappe;
}

std::unique_ptr<TConnexionLDAP> TSourceImportLDAP::Connecter() {
  // "LDAP://host:port/root" or "LDAPS://...": the server and the base DN.
  const qsizetype separateur = FObjetRequete.indexOf(QStringLiteral("://"));
  const QString schema = separateur > 0 ? FObjetRequete.left(separateur).toLower() : QString();
  if (schema != u"ldap" && schema != u"ldaps")
    throw EErreurRechercheLDAP(Format(SourceImportLDAP_RS_AdresseInvalide(), FURL));
  const QString reste = FObjetRequete.mid(separateur + 3);
  const qsizetype barre = reste.indexOf(u'/');
  const QString hote = barre < 0 ? reste : reste.left(barre);
  if (hote.isEmpty()) throw EErreurRechercheLDAP(Format(SourceImportLDAP_RS_AdresseInvalide(), FURL));
  auto connexion = std::make_unique<TConnexionLDAP>();
  connexion->FBase = barre < 0 ? QString() : reste.mid(barre + 1);
  const QByteArray uri = Utf8(schema + QStringLiteral("://") + hote);
  int code = ldap_initialize(&connexion->FLdap, uri.constData());
  if (code != LDAP_SUCCESS) LeverErreur(FURL, code);
  LDAP* ld = connexion->FLdap;
  const int version = LDAP_VERSION3;
  ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
  ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
  timeval delai{10, 0};
  ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &delai);
  const int exiger = LDAP_OPT_X_TLS_DEMAND;
  ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &exiger);
  if (!FFichierAutorites.isEmpty()) {
    const QByteArray fichier = Utf8(FFichierAutorites);
    ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, fichier.constData());
  }
  const int nouveau = 0;
  ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &nouveau);
  if (schema == u"ldap" && !FSansChiffrement) {
    code = ldap_start_tls_s(ld, nullptr, nullptr);
    if (code != LDAP_SUCCESS) LeverErreur(FURL, code);
  }
  QByteArray utilisateur;
  QByteArray motDePasse;
  if (!FConnexionAnonyme) {
    utilisateur = Utf8(FLogin);
    motDePasse = Utf8(FPassword);
  }
  berval secret{ber_len_t(motDePasse.size()), motDePasse.data()};
  code = ldap_sasl_bind_s(ld, FConnexionAnonyme ? nullptr : utilisateur.constData(), LDAP_SASL_SIMPLE, &secret,
                          nullptr, nullptr, nullptr);
  EffacerOctetsClairs(motDePasse);
  if (code != LDAP_SUCCESS) LeverErreur(FURL, code);
  return connexion;
}

void TSourceImportLDAP::InitialiserSource() {
  FConnexion.reset();
  FNoLigne = -1;
  FConnexion = Connecter();
  FConnexion->LireSchema();
  const QString filtre = FiltreSource(FFiltreRequete);
  if (FProgression) {
    uint32_t maximum = 0;
    if (FNombreLignes > 0) {
      maximum = uint32_t(FNombreLignes);
    } else {
      // A first walk counts the entries.
      FConnexion->Rechercher(filtre, LDAP_NO_ATTRS, 0);
      while (FConnexion->Suivante()) ++maximum;
    }
    FProgression->SetValeurMax(maximum);
    FProgression->SetValeur(0);
  }
  FConnexion->Rechercher(filtre, nullptr, FNombreLignes);
}

bool TSourceImportLDAP::ProchainTupleImport() {
  if (!FConnexion) return false;
  if (!FConnexion->Suivante()) return false;
  ++FNoLigne;
  return true;
}

QString TSourceImportLDAP::Convertir(const QString& AAttribut) const {
  if (!FConnexion) return {};
  const QList<QByteArray> valeurs = FConnexion->Valeurs(AAttribut);
  if (valeurs.isEmpty()) return {};
  const QByteArray& premiere = valeurs.front();
  switch (FConnexion->FGenres.value(AAttribut.toLower(), TypeValeurLDAP::Autre)) {
    case TypeValeurLDAP::Chaine: return QString::fromUtf8(premiere);
    case TypeValeurLDAP::Booleen:
      return premiere == "TRUE" ? SourceImportLDAP_RS_Vrai() : SourceImportLDAP_RS_Faux();
    case TypeValeurLDAP::Entier: {
      bool ok = false;
      const qlonglong valeur = premiere.toLongLong(&ok);
      return ok ? QString::number(uint32_t(uint64_t(valeur) & 0xFFFFFFFFu)) : QString();
    }
    case TypeValeurLDAP::Octets: return SourceImportLDAP_RS_ChaineOctets();
    case TypeValeurLDAP::Date: return DateGeneralisee(premiere);
    case TypeValeurLDAP::Autre: return {};
  }
  return {};
}

void TSourceImportLDAP::ImporterTuple(TCorrespondanceImport& ACorresp) {
  for (int32_t i = 0; i < ACorresp.NbChampsSources(); ++i) {
    const QString colonne = ACorresp.GetChampSource(i);
    ACorresp.NotifierDonneeImport(colonne, GetOptionsFormat(), Convertir(colonne));
  }
  if (FProgression) FProgression->SetValeur(uint32_t(std::max(FNoLigne, 0)));
}

void TSourceImportLDAP::FinaliserSource() { FConnexion.reset(); }

std::optional<QStringList> TSourceImportLDAP::GetEntreeCourante() {
  if (!FConnexion || !FConnexion->FEntree) return std::nullopt;
  QStringList valeurs;
  for (const QString& colonne : FChampSource) valeurs.append(Convertir(colonne));
  return valeurs;
}

void TSourceImportLDAP::ListerObjectClasses(QStringList& AListe) {
  std::unique_ptr<TConnexionLDAP> connexion;
  try {
    connexion = Connecter();
  } catch (const EErreurRechercheLDAP&) {
    throw EErreurRechercheLDAP(SourceImportLDAP_RS_ConnexionImpossible());
  }
  connexion->Rechercher(QStringLiteral("(objectclass=*)"), "objectclass", FNombreLignes);
  while (connexion->Suivante()) {
    for (const QByteArray& valeur : connexion->Valeurs(QStringLiteral("objectclass"))) {
      const QString classe = QString::fromUtf8(valeur);
      if (!AListe.contains(classe, Qt::CaseInsensitive)) AListe.append(classe);
    }
  }
}

void TSourceImportLDAP::InitialiserListeChamps(const QStringList& AObjectClass) {
  ReinitialiserChamps();
  std::unique_ptr<TConnexionLDAP> connexion = Connecter();
  connexion->LireSchema();
  for (const QString& nomClasse : AObjectClass) {
    // The class, then its superior classes, each once.
    QStringList aVisiter{nomClasse};
    QSet<QString> vues;
    while (!aVisiter.isEmpty()) {
      const QString cle = aVisiter.takeFirst().toLower();
      if (vues.contains(cle)) continue;
      vues.insert(cle);
      const auto it = connexion->FClasses.constFind(cle);
      if (it == connexion->FClasses.cend()) continue;
      for (const QStringList* liste : {&it->Must, &it->May})
        for (const QString& attribut : *liste) {
          if (FChampSource.contains(attribut, Qt::CaseInsensitive)) continue;
          AjouterChampSelectionnable(nomClasse, attribut);
          FChampSource.append(attribut);
        }
      aVisiter.append(it->Sup);
    }
  }
}

KS_CLASSE_DEFINIE(EErreurRechercheLDAP)
KS_CLASSE_DEFINIE(TSourceImportLDAP)

}  // namespace ks
