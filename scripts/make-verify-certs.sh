#!/usr/bin/env bash
# Makes a throw-away certificate authority and a server certificate it signed, for the local
# real-name verification service (unpark-verify-server) on 127.0.0.1 and localhost:
#   scripts/make-verify-certs.sh DIR   ->  DIR/ca.pem, DIR/server.pem, DIR/server.key
# Point the game at DIR/ca.pem ("realName": {"caBundle": ...} in sdk.json). The keys are
# for development only; the folder is owner-only. Valid for 30 days.
set -euo pipefail
dir=${1:?usage: make-verify-certs.sh DIR}
mkdir -p "$dir"
chmod 700 "$dir"
cd "$dir"
umask 077
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Unpark development CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -extfile server.ext \
  -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl
echo "$dir/ca.pem $dir/server.pem $dir/server.key"
