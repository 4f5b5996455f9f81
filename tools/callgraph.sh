#!/bin/bash
# SPDX-License-Identifier: MIT
# The game's files, how they include one another and which call which, read
# from the sources as text.
#
#   tools/callgraph.sh [--dot | --edges | --text | --uses] [SRCDIR]
#
# SRCDIR is the game's src/ (by default the one beside this script); its
# folders rules/, draw/ and machine/ are read. --dot (the default) prints the
# drawing in Graphviz's language (`dot -Tsvg`); --edges one line an edge:
#   include FILE HEADER     HEADER one of ours (folder/name.h) or <name>
#   call FILE TOFILE NAME   FILE uses NAME, a function TOFILE defines
# --text the calls grouped by file, for reading; --uses the identifiers each
# file uses, with the character that follows one where it is ( or [:
#   use FILE NAME FOLLOWER
#
# A file defines the functions whose names stand on a line that begins at
# column 0 and is no declaration (it does not end in ;); static ones are its
# own and no one else's. A file uses every identifier of its code outside
# comments, strings and preprocessor lines, but for members (after . or ->)
# and qualified names (after ::). A .cpp calls another file where it uses a
# function that file defines and it does not (where files of several folders
# define the name, by the one of its own folder if there is one).
set -euo pipefail

mode=--dot
case "${1:-}" in
--dot | --edges | --text | --uses) mode=$1; shift ;;
-*) echo "usage: $0 [--dot | --edges | --text | --uses] [SRCDIR]" >&2; exit 2 ;;
esac
src=${1:-$(dirname "$0")/../src}
if [ ! -d "$src/rules" ]; then
    echo "$0: $src has no rules/ folder" >&2
    exit 2
fi

files=()
for folder in rules draw machine; do
    [ -d "$src/$folder" ] || continue
    for f in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
        [ -e "$f" ] && files+=("$f")
    done
done

awk -v mode="$mode" -v src="$src/" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }

# The line without its comments, strings and character constants (their
# quotes kept, empty); a block comment may go on over lines.
function strip(line,    out, i, c, n, q) {
    out = ""
    n = length(line)
    for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (incomment) {
            if (c == "*" && substr(line, i + 1, 1) == "/") { incomment = 0; i++ }
            continue
        }
        if (c == "/" && substr(line, i + 1, 1) == "/")
            break
        if (c == "/" && substr(line, i + 1, 1) == "*") { incomment = 1; i++; out = out " "; continue }
        if (c == "\"" || (c == "\047" && substr(line, i - 1, 1) !~ /[0-9A-Fa-f]/)) {
            q = c
            for (i++; i <= n; i++) {
                c = substr(line, i, 1)
                if (c == "\\") { i++; continue }
                if (c == q) break
            }
            out = out q q
            continue
        }
        out = out c
    }
    return out
}

# Records a definition if the line, starting at column 0, names one.
function definition(file, line,    head, name, t) {
    if (line !~ /^[A-Za-z_]/ || trim(line) ~ /;$/)
        return
    if (line ~ /^(typedef|using|struct|class|enum|union|namespace|extern|template)[^A-Za-z0-9_]/)
        return
    if (index(line, "(") == 0)
        return
    head = substr(line, 1, index(line, "(") - 1)
    if (index(head, "=") || head ~ /operator/)
        return
    head = trim(head)
    if (!match(head, /[A-Za-z_][A-Za-z0-9_]*$/))
        return
    name = substr(head, RSTART)
    if (substr(head, 1, RSTART - 1) ~ /::$/)
        return
    if (head ~ /^static[^A-Za-z0-9_]/)
        own[file, name] = 1
    else {
        own[file, name] = 1
        definer[name] = (name in definer) ? definer[name] " " file : file
    }
}

# Every identifier of the line that is no member, qualified name or part of
# a number, with what follows it.
function identifiers(file, line,    s, id, before, after, follow) {
    s = line
    while (match(s, /[A-Za-z_][A-Za-z0-9_]*/)) {
        id = substr(s, RSTART, RLENGTH)
        before = substr(s, 1, RSTART - 1)
        s = substr(s, RSTART + RLENGTH)
        if (before ~ /[0-9]$/ || before ~ /(\.|->|::)[ \t]*$/)
            continue
        after = s
        sub(/^[ \t]+/, "", after)
        follow = substr(after, 1, 1)
        if (follow != "(" && follow != "[")
            follow = "-"
        if (!((file, id, follow) in used)) {
            used[file, id, follow] = 1
            uses[file] = uses[file] " " id SUBSEP follow
        }
    }
}

FNR == 1 {
    file = FILENAME
    sub("^" src, "", file)
    sub(/^\/+/, "", file)
    order[++count] = file
    folder[file] = file
    sub(/\/.*/, "", folder[file])
    base = file
    sub(/.*\//, "", base)
    here[file] = 1
    incomment = 0
}

{
    if (!incomment && $0 ~ /^[ \t]*#/) {
        if (match($0, /^[ \t]*#[ \t]*include[ \t]*["<][^">]+[">]/)) {
            h = substr($0, RSTART, RLENGTH)
            sub(/^[ \t]*#[ \t]*include[ \t]*/, "", h)
            includes[file] = includes[file] " " h
        }
        next
    }
    line = strip($0)
    if (file ~ /\.cpp$/)
        definition(file, line)
    identifiers(file, line)
}

# Our header of that name: the including file'"'"'s folder first, then rules/,
# draw/ and machine/, as the build searches them.
function header(file, name,    f, k) {
    if ((folder[file] "/" name) in here)
        return folder[file] "/" name
    split("rules draw machine", k, " ")
    for (f = 1; f <= 3; f++)
        if ((k[f] "/" name) in here)
            return k[f] "/" name
    return name
}

function quoted(s) { return "\"" s "\"" }

END {
    edges = 0
    for (i = 1; i <= count; i++) {
        f = order[i]
        n = split(includes[f], list, " ")
        for (j = 1; j <= n; j++) {
            h = list[j]
            if (h ~ /^"/) { gsub(/"/, "", h); h = header(f, h) }
            edge[++edges] = "include " f " " h
        }
        if (f !~ /\.cpp$/)
            continue
        n = split(uses[f], list, " ")
        delete seen
        for (j = 1; j <= n; j++) {
            split(list[j], pair, SUBSEP)
            id = pair[1]
            if (id in seen || (f, id) in own || !(id in definer))
                continue
            seen[id] = 1
            # A name defined in the folder of the file is the one it means.
            m = split(definer[id], to, " ")
            near = 0
            for (k = 1; k <= m; k++)
                near = near || folder[to[k]] == folder[f]
            for (k = 1; k <= m; k++)
                if (to[k] != f && (!near || folder[to[k]] == folder[f]))
                    edge[++edges] = "call " f " " to[k] " " id
        }
    }

    if (mode == "--uses") {
        for (i = 1; i <= count; i++) {
            f = order[i]
            n = split(uses[f], list, " ")
            for (j = 1; j <= n; j++) {
                split(list[j], pair, SUBSEP)
                print "use " f " " pair[1] " " pair[2]
            }
        }
        exit
    }
    if (mode == "--edges") {
        for (e = 1; e <= edges; e++)
            print edge[e]
        exit
    }
    # Calls between two files, their functions in one list.
    pairs = 0
    for (e = 1; e <= edges; e++) {
        split(edge[e], w, " ")
        if (w[1] != "call")
            continue
        p = w[2] " " w[3]
        if (!(p in names)) { pairorder[++pairs] = p; names[p] = w[4] }
        else names[p] = names[p] ", " w[4]
    }
    if (mode == "--text") {
        for (q = 1; q <= pairs; q++) {
            split(pairorder[q], w, " ")
            print w[1] " -> " w[2] ": " names[pairorder[q]]
        }
        exit
    }
    print "digraph meravoss {"
    print "    rankdir=LR;"
    print "    node [shape=box, fontname=\"Helvetica\", fontsize=10];"
    print "    edge [fontname=\"Helvetica\", fontsize=8];"
    split("rules draw machine", kinds, " ")
    for (c = 1; c <= 3; c++) {
        print "    subgraph cluster_" kinds[c] " {"
        print "        label=\"src/" kinds[c] "\";"
        for (i = 1; i <= count; i++)
            if (folder[order[i]] == kinds[c])
                print "        " quoted(order[i]) (order[i] ~ /\.h$/ ? " [style=rounded]" : "") ";"
        print "    }"
    }
    for (e = 1; e <= edges; e++) {
        split(edge[e], w, " ")
        if (w[1] != "include")
            continue
        if (!(w[3] in here) && !(w[3] in outside)) {
            outside[w[3]] = 1
            print "    " quoted(w[3]) " [shape=ellipse, color=gray50, fontcolor=gray30];"
        }
        print "    " quoted(w[2]) " -> " quoted(w[3]) " [style=dashed, color=gray60, arrowsize=0.5];"
    }
    for (q = 1; q <= pairs; q++) {
        split(pairorder[q], w, " ")
        print "    " quoted(w[1]) " -> " quoted(w[2]) " [label=" quoted(names[pairorder[q]]) "];"
    }
    print "}"
}
' "${files[@]}"
